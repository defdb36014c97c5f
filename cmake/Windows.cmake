# The Windows cross build (MinGW-w64): programs the build runs and the tests
# go through Wine, finding their DLLs in the Qt, ICU and MinGW runtime folders.
get_target_property(kv_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT kv_qt_core_dll)
  get_target_property(kv_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(kv_qt_bin "${kv_qt_core_dll}" DIRECTORY)
get_filename_component(kv_qt_prefix "${kv_qt_bin}" DIRECTORY)
set(KV_QT_PLUGINS_DIR "${kv_qt_prefix}/plugins")
get_filename_component(kv_icu_lib "${ICU_UC_LIBRARY}" DIRECTORY)
get_filename_component(kv_icu_bin "${kv_icu_lib}/../bin" ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE kv_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(kv_gcc_bin "${kv_libstdcxx}" DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE kv_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(kv_pthread_bin "${kv_winpthread}" DIRECTORY)
set(KV_WINDOWS_DLL_DIRS "${kv_qt_bin}" "${kv_icu_bin}" "${kv_gcc_bin}" "${kv_pthread_bin}")
list(REMOVE_DUPLICATES KV_WINDOWS_DLL_DIRS)
foreach(dir IN LISTS KV_WINDOWS_DLL_DIRS)
  if(NOT IS_DIRECTORY "${dir}")
    message(FATAL_ERROR "Windows DLL folder not found: ${dir}")
  endif()
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh ${KV_WINDOWS_DLL_DIRS} --)
# For scripts/windows/checks.sh, which runs the programs as the tests do.
set(KV_WINDOWS_DLL_DIRS "${KV_WINDOWS_DLL_DIRS}" CACHE INTERNAL "")
