# Runs at install time, after the program and the icons: writes the desktop entry with the
# program's final path and brings an existing hicolor icon cache up to date.
# Set by the install(CODE) before it: TAZEL_DESKTOP_TEMPLATE, TAZEL_DESKTOP_STAGING,
# TAZEL_PROGRAM_NAME, TAZEL_INSTALL_BINDIR, TAZEL_INSTALL_DATADIR.

function(tazel_absolute_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

tazel_absolute_dir(bin_dir "${TAZEL_INSTALL_BINDIR}")
tazel_absolute_dir(data_dir "${TAZEL_INSTALL_DATADIR}")
set(program "${bin_dir}/${TAZEL_PROGRAM_NAME}")

# TryExec is a plain string value: only the backslash needs escaping. Exec is a command line:
# a path with a reserved character goes in double quotes, with ", `, $ and \ escaped inside
# them, and then the backslashes once more for the string value; a % is doubled.
string(REPLACE "\\" "\\\\" TAZEL_TRY_EXEC "${program}")
set(exec "${program}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" TAZEL_EXEC "${exec}")

get_filename_component(entry_name "${TAZEL_DESKTOP_TEMPLATE}" NAME_WE)
configure_file("${TAZEL_DESKTOP_TEMPLATE}" "${TAZEL_DESKTOP_STAGING}/${entry_name}.desktop" @ONLY)
file(INSTALL DESTINATION "${data_dir}/applications" TYPE FILE FILES "${TAZEL_DESKTOP_STAGING}/${entry_name}.desktop")

# GTK trusts an icon cache over the directories it indexes, so where the theme has one, it
# must learn of the new icons; a staged install leaves that to whoever installs the stage.
set(theme "${data_dir}/icons/hicolor")
if("$ENV{DESTDIR}" STREQUAL "" AND EXISTS "${theme}/icon-theme.cache")
  find_program(TAZEL_ICON_CACHE_TOOL gtk-update-icon-cache)
  if(TAZEL_ICON_CACHE_TOOL)
    message(STATUS "Updating the icon cache: ${theme}")
    execute_process(COMMAND "${TAZEL_ICON_CACHE_TOOL}" --quiet --force --ignore-theme-index "${theme}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(WARNING "gtk-update-icon-cache failed on ${theme}; run it by hand so that the menus show the icon")
    endif()
  else()
    message(WARNING "${theme} has an icon cache but gtk-update-icon-cache is missing; update the cache so that the menus show the icon")
  endif()
endif()
