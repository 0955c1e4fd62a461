# The host's SDK for an SDK-mode build: its headers in VORLANE_SDK_DIR/include and its two
# libraries, sicppsdk (the classes) and sicoresdk (the name constants), checked here so that a
# wrong folder fails at configure time rather than at link time.
if(NOT VORLANE_SDK_LIB_DIR)
  set(VORLANE_SDK_LIB_DIR "${VORLANE_SDK_DIR}/lib")
endif()
get_filename_component(VORLANE_SDK_DIR "${VORLANE_SDK_DIR}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
get_filename_component(VORLANE_SDK_LIB_DIR "${VORLANE_SDK_LIB_DIR}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
if(NOT EXISTS "${VORLANE_SDK_DIR}/include/xsi_decl.h")
  message(FATAL_ERROR "VORLANE_SDK_DIR=${VORLANE_SDK_DIR}: no include/xsi_decl.h there (the SDK's C++ headers)")
endif()
set(VORLANE_SDK_LIBRARIES "")
foreach(sdk_library sicppsdk sicoresdk)
  find_library(VORLANE_${sdk_library}_FILE ${sdk_library} PATHS "${VORLANE_SDK_LIB_DIR}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH NO_CACHE)
  if(NOT VORLANE_${sdk_library}_FILE)
    message(FATAL_ERROR "no ${sdk_library} library in ${VORLANE_SDK_LIB_DIR} (set VORLANE_SDK_LIB_DIR to the SDK's library folder)")
  endif()
  # An import library names its DLL whatever its own path; a shared object without a soname would
  # be recorded by the path it was linked with, so there it goes by name.
  if(WIN32)
    list(APPEND VORLANE_SDK_LIBRARIES "${VORLANE_${sdk_library}_FILE}")
  else()
    list(APPEND VORLANE_SDK_LIBRARIES ${sdk_library})
  endif()
endforeach()
message(STATUS "VorlaneOp against the SDK in ${VORLANE_SDK_DIR} (libraries in ${VORLANE_SDK_LIB_DIR})")
