# What the Windows build of the SDK stand-in needs beside its Linux build: the DLL names the host
# ships, and the runtime's own functions exported for the programs that drive it.
set_target_properties(sicppsdk sicoresdk PROPERTIES PREFIX "")
# The SDK classes are marked for export; the runtime built into sicppsdk is not, and the tests
# call it, so the DLL exports every symbol of its own objects (none of the static runtime's).
set(VORLANE_STATIC_RUNTIME libgcc.a:libgcc_eh.a:libstdc++.a:libsupc++.a:libwinpthread.a:libpthread.a:libmingwex.a:libmingw32.a:libmoldname.a:libmsvcrt.a:libkernel32.a)
target_link_options(sicppsdk PRIVATE -Wl,--export-all-symbols -Wl,--exclude-libs,${VORLANE_STATIC_RUNTIME})
# The inline members the host's DLL exports but that no code of the library calls out of line.
target_sources(sicppsdk PRIVATE ${CMAKE_SOURCE_DIR}/sdk/windows/inline_exports.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/sdk/windows/inline_exports.cpp TARGET_DIRECTORY sicppsdk
                            PROPERTIES COMPILE_OPTIONS "-O0")
