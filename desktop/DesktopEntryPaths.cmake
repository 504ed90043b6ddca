# Runs at install time before anything is copied: where the program and the entry land, and
# whether the entry can name the program there.
# Reads TAZEL_PROGRAM_NAME, TAZEL_INSTALL_BINDIR and TAZEL_INSTALL_DATADIR; sets TAZEL_PROGRAM
# (the program's final path), TAZEL_APPLICATIONS_DIR and TAZEL_ICON_THEME_DIR, all without DESTDIR.

# file(INSTALL) puts a relative destination under the current binary directory, which for
# `cmake --install` is the directory it runs in; the entry must name that very path.
function(tazel_absolute_dir out dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${dir}")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

tazel_absolute_dir(bin_dir "${TAZEL_INSTALL_BINDIR}")
tazel_absolute_dir(data_dir "${TAZEL_INSTALL_DATADIR}")
set(TAZEL_PROGRAM "${bin_dir}/${TAZEL_PROGRAM_NAME}")
set(TAZEL_APPLICATIONS_DIR "${data_dir}/applications")
set(TAZEL_ICON_THEME_DIR "${data_dir}/icons/hicolor")

# Exec and TryExec are string values, which hold no control characters: desktop-file-validate
# rejects such an entry, and no menu would start the program from it. The message shows each one
# escaped, since printed as it is, a tab or a newline hides in the path.
set(visible "${TAZEL_PROGRAM}")
set(found "")
set(codes "")
foreach(code RANGE 1 31)
  list(APPEND codes ${code})
endforeach()
list(APPEND codes 127)
set(hex_digits "0123456789ABCDEF")
foreach(code IN LISTS codes)
  string(ASCII ${code} char)
  string(FIND "${TAZEL_PROGRAM}" "${char}" at)
  if(at LESS 0)
    continue()
  endif()
  if(code EQUAL 9)
    list(APPEND found "a tab")
    set(shown "\\t")
  elseif(code EQUAL 10)
    list(APPEND found "a newline")
    set(shown "\\n")
  elseif(code EQUAL 13)
    list(APPEND found "a carriage return")
    set(shown "\\r")
  else()
    math(EXPR high "${code} / 16")
    math(EXPR low "${code} % 16")
    string(SUBSTRING "${hex_digits}" ${high} 1 high)
    string(SUBSTRING "${hex_digits}" ${low} 1 low)
    set(shown "\\x${high}${low}")
    list(APPEND found "the control character ${shown}")
  endif()
  string(REPLACE "${char}" "${shown}" visible "${visible}")
endforeach()
if(found)
  list(JOIN found ", " found)
  message(FATAL_ERROR "Cannot install the program as \"${visible}\": the path contains ${found}. "
    "The desktop entry names the program by this path in Exec and TryExec, which cannot hold "
    "control characters. Nothing was installed; choose a prefix without them.")
endif()
