# Writes a desktop entry at install time, with its Exec lines naming the
# installed command by its absolute path: a menu or a log-in session does not
# always have the prefix's bin folder (~/.local/bin) on its PATH.
#
#   dk_install_desktop_entry(TEMPLATE DESTINATION NAME BINDIR WORK_DIR)
#
# TEMPLATE has @DK_EXEC@ where the command goes; DESTINATION and BINDIR are
# relative to CMAKE_INSTALL_PREFIX unless absolute. Run from install(CODE).

# The desktop entry form of one command-line argument: quoted, with ", `, $ and
# \ escaped inside the quotes, then every backslash doubled once more for the
# string value, and % doubled since Exec gives it a meaning of its own.
function(dk_desktop_exec_argument argument out)
  if(argument MATCHES "[\n\r]")
    message(FATAL_ERROR "A desktop entry cannot start a command whose path holds a line break: ${argument}")
  endif()
  string(REPLACE "\\" "\\\\" quoted "${argument}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "\"${quoted}\"")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

function(dk_install_desktop_entry template destination name bindir work_dir)
  if(NOT IS_ABSOLUTE "${bindir}")
    set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
  endif()
  if(NOT IS_ABSOLUTE "${destination}")
    set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  dk_desktop_exec_argument("${bindir}/duedatekeeper" DK_EXEC)
  configure_file("${template}" "${work_dir}/${name}" @ONLY)
  file(INSTALL DESTINATION "${destination}" TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       FILES "${work_dir}/${name}")
  # The list of installed files (install_manifest.txt) is the caller's.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
