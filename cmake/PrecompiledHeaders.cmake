# Precompiled headers: the Qt and standard headers nearly every source
# includes are parsed once per target (or once for a group of targets with the
# same flags) instead of once per source. KV_PRECOMPILE_HEADERS=OFF builds
# without them, which also shows a source that lacks an include of its own.

# The core: QtCore, the few QtGui types it uses, the standard library.
set(KV_PCH_CORE_HEADERS
  <QByteArray> <QByteArrayView> <QDir> <QFile> <QFileInfo> <QIODevice> <QImage> <QList> <QObject> <QString>
  <QStringList> <QStringView>
  <algorithm> <array> <cstring> <functional> <limits> <map> <memory> <optional> <span> <string_view> <vector>)

# The window: the widgets on top of the core's headers.
set(KV_PCH_WIDGETS_HEADERS ${KV_PCH_CORE_HEADERS}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QKeyEvent> <QLabel> <QLineEdit> <QListView> <QMenu> <QMenuBar>
  <QMouseEvent> <QPainter> <QPlainTextEdit> <QPushButton> <QScrollBar> <QTimer> <QWidget>)

# ccache caches a compile that uses a precompiled header only when told that
# it may (its manual's "Precompiled headers").
if(KV_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# kv_precompile_headers(<target> <headers...>)
function(kv_precompile_headers target)
  if(KV_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# kv_reuse_precompiled_headers(<target> <from>): <target> must be compiled
# with the same language level, definitions and options as <from>.
function(kv_reuse_precompiled_headers target from)
  if(KV_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
