# The plug-in built in SDK mode, as a host's developer builds it, from the real SDK's declarations
# (sdk_declarations/include) and the stand-in's two libraries, assembled into one SDK folder; then
# installed, checked for what a host sees of it, and put through the plug-in's and the operator's
# tests with the simulated host loading that library. Included from tests/, where those test
# programs are defined.
set(VORLANE_SDK_MODE_DIR ${CMAKE_CURRENT_BINARY_DIR}/sdk_mode)
set(sdk_folder ${VORLANE_SDK_MODE_DIR}/sdk)
add_custom_target(sdk_mode_folder
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sdk_folder}/lib
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_CURRENT_SOURCE_DIR}/sdk_declarations/include ${sdk_folder}/include
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:sicppsdk> ${sdk_folder}/lib/$<TARGET_FILE_NAME:sicppsdk>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:sicoresdk> ${sdk_folder}/lib/$<TARGET_FILE_NAME:sicoresdk>
  VERBATIM)
add_dependencies(sdk_mode_folder sicppsdk sicoresdk)

include(ExternalProject)
set(sdk_mode_install ${VORLANE_SDK_MODE_DIR}/install)
ExternalProject_Add(sdk_mode_plugin
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${VORLANE_SDK_MODE_DIR}/build
  PREFIX ${VORLANE_SDK_MODE_DIR}/project
  CMAKE_ARGS -DVORLANE_SDK_DIR=${sdk_folder} -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DVORLANE_SANITIZE=${VORLANE_SANITIZE}
             -DVORLANE_AUTHOR=${VORLANE_AUTHOR} -DVORLANE_EMAIL=${VORLANE_EMAIL}
  INSTALL_COMMAND ${CMAKE_COMMAND} --install <BINARY_DIR> --prefix ${sdk_mode_install}
  BUILD_ALWAYS ON
  DEPENDS sdk_mode_folder)
set(sdk_mode_library ${sdk_mode_install}/Application/Plugins/VorlaneOp${CMAKE_SHARED_MODULE_SUFFIX})

# A sanitized library needs its sanitizer's runtime besides the SDK and the C++ runtime.
if(NOT VORLANE_SANITIZE)
  add_test(NAME sdk_mode.LibraryExportsTheCallbacksAndNeedsTheSdkAndRuntimeAlone
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/sdk_mode/check_library.sh ${sdk_mode_library})
endif()
gtest_discover_tests(test_plugin TEST_PREFIX "sdk_mode.plugin." DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "VORLANE_TEST_PLUGIN=${sdk_mode_library}")
gtest_discover_tests(test_operator TEST_PREFIX "sdk_mode.operator." DISCOVERY_TIMEOUT 60
                     PROPERTIES ENVIRONMENT "VORLANE_TEST_PLUGIN=${sdk_mode_library}")
