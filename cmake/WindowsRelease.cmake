# What Windows users download, in the build folder:
#   windows-zip        kv-item-viewer-<version>-win64.zip
#   windows-installer  kv-item-viewer-<version>-win64-setup.exe (NSIS, per user)
set(KV_WINDOWS_PACKAGE kv-item-viewer-${PROJECT_VERSION}-win64)
set(kv_stage ${CMAKE_BINARY_DIR}/${KV_WINDOWS_PACKAGE})
# The DLLs the programs load and no others: Qt's, ICU's (case folding) and
# MinGW's C++ runtime; the platform and style plugins in their folders, where
# Qt looks beside the program (no qt.conf needed).
set(kv_dlls
  ${kv_qt_bin}/Qt6Core.dll ${kv_qt_bin}/Qt6Gui.dll ${kv_qt_bin}/Qt6Widgets.dll
  ${kv_icu_bin}/icuuc72.dll ${kv_icu_bin}/icudt72.dll
  ${kv_gcc_bin}/libstdc++-6.dll ${kv_gcc_bin}/libgcc_s_seh-1.dll ${kv_pthread_bin}/libwinpthread-1.dll)
# Qt's own translations (file dialog, message box buttons) for the viewer's
# languages, in translations\ beside the program where the viewer looks first.
# A .qm file is the same on every platform: Debian's, of the same Qt version.
set(kv_qt_translations)
file(GLOB kv_ts_files ${PROJECT_SOURCE_DIR}/translations/kv-item-viewer_*.ts)
foreach(ts IN LISTS kv_ts_files)
  string(REGEX MATCH "_([a-z]+)\\.ts$" kv_match "${ts}")
  set(kv_lang "${CMAKE_MATCH_1}")
  if(kv_lang STREQUAL "en")
    continue()
  endif()
  find_file(KV_QTBASE_QM_${kv_lang} qtbase_${kv_lang}.qm
    PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KV_QTBASE_QM_${kv_lang})
    message(FATAL_ERROR "qtbase_${kv_lang}.qm not found: scripts/setup.sh installs qt6-translations-l10n")
  endif()
  list(APPEND kv_qt_translations ${KV_QTBASE_QM_${kv_lang}})
endforeach()
# The lists go to the script with "|" between their items.
list(JOIN kv_dlls "|" kv_dlls)
list(JOIN kv_qt_translations "|" kv_qt_translations_arg)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${KV_WINDOWS_PACKAGE}.zip ${CMAKE_BINARY_DIR}/installed-files.nsh
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${kv_stage} -DZIP=${CMAKE_BINARY_DIR}/${KV_WINDOWS_PACKAGE}.zip
          "-DEXES=$<TARGET_FILE:kv-item-viewer>|$<TARGET_FILE:kv-item-viewer-cli>"
          "-DDLLS=${kv_dlls}" -DSTRIP=${CMAKE_STRIP} -DPLUGINS_DIR=${KV_QT_PLUGINS_DIR}
          "-DPLUGINS=platforms/qwindows.dll|styles/qwindowsvistastyle.dll"
          "-DDOCS=${PROJECT_SOURCE_DIR}/README.md|${PROJECT_SOURCE_DIR}/LICENSE"
          "-DTRANSLATIONS=${kv_qt_translations_arg}"
          -DFILE_LIST=${CMAKE_BINARY_DIR}/installed-files.nsh
          -P ${PROJECT_SOURCE_DIR}/cmake/WindowsPackage.cmake
  DEPENDS kv-item-viewer kv-item-viewer-cli ${PROJECT_SOURCE_DIR}/cmake/WindowsPackage.cmake
          ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${kv_qt_translations}
  COMMENT "Making ${KV_WINDOWS_PACKAGE}.zip" VERBATIM)
add_custom_target(windows-zip DEPENDS ${CMAKE_BINARY_DIR}/${KV_WINDOWS_PACKAGE}.zip)

find_program(KV_MAKENSIS makensis)
if(KV_MAKENSIS)
  set(kv_setup ${CMAKE_BINARY_DIR}/${KV_WINDOWS_PACKAGE}-setup.exe)
  add_custom_command(OUTPUT ${kv_setup}
    COMMAND ${KV_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${kv_stage} -DOUTFILE=${kv_setup}
            -DICON=${KV_WINDOWS_ICON}
            -DFILE_LIST=${CMAKE_BINARY_DIR}/installed-files.nsh ${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi
    DEPENDS ${CMAKE_BINARY_DIR}/${KV_WINDOWS_PACKAGE}.zip ${PROJECT_SOURCE_DIR}/resources/windows/installer.nsi
            ${KV_WINDOWS_ICON}
    COMMENT "Making ${KV_WINDOWS_PACKAGE}-setup.exe" VERBATIM)
  add_custom_target(windows-installer DEPENDS ${kv_setup})
else()
  add_custom_target(windows-installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing: scripts/setup.sh --windows installs nsis" COMMAND false)
endif()
