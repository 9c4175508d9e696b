# What is installed where, for `cmake --install`, packaging/install.sh and the
# Debian package alike:
#   bin/duedatekeeper                       the command: starts the program in
#                                           ${XDG_CONFIG_HOME:-~/.config}/duedatekeeper
#   lib/duedatekeeper/duedatekeeper         the program, with its window side
#                                           duedatekeeper-window and Duedatekeeper.chm beside it
#   share/applications/duedatekeeper.desktop             the menu entry
#   share/duedatekeeper/duedatekeeper-autostart.desktop  the log-in entry, to copy
#   share/icons/hicolor/*/apps/duedatekeeper.{png,svg}   the icon
#   share/metainfo/<id>.metainfo.xml        what software centres show
#   share/locale/<language>/LC_MESSAGES/duedatekeeper.mo   the translations
#   share/man/man1/duedatekeeper.1.gz, share/doc/duedatekeeper/copyright
include(GNUInstallDirs)

set(DK_APP_ID "io.github.duedatekeeper.duedatekeeper" CACHE STRING "AppStream id, reverse-DNS form")
set(DK_HOMEPAGE_URL "https://github.com/duedatekeeper/duedatekeeper" CACHE STRING "The project's home page")
set(DK_SCREENSHOT_URL "${DK_HOMEPAGE_URL}/raw/main/packaging/screenshot.png"
    CACHE STRING "The screenshot software centres show")
set(DK_DEVELOPER "The Duedatekeeper developers" CACHE STRING "Who makes the program")
set(DK_MAINTAINER "Duedatekeeper developers <duedatekeeper@users.noreply.github.com>"
    CACHE STRING "The Debian package's maintainer")
set(DK_RELEASE_DATE "2026-12-15")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staging ${PROJECT_BINARY_DIR}/packaging)
set(program_dir ${CMAKE_INSTALL_LIBDIR}/duedatekeeper)
set(data_dir ${CMAKE_INSTALL_DATADIR}/duedatekeeper)

install(TARGETS duedatekeeper duedatekeeper-window RUNTIME DESTINATION ${program_dir})
install(FILES ${PROJECT_BINARY_DIR}/Duedatekeeper.chm DESTINATION ${program_dir})
# The translations, where the program looks from lib/duedatekeeper/ and where
# the desktop keeps every program's catalogs.
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})

# The command finds the program by the way from its own folder, so the tree
# can be installed under any prefix.
file(RELATIVE_PATH DK_BIN_TO_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${program_dir}/duedatekeeper)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  file(RELATIVE_PATH DK_BIN_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_LIBDIR}/duedatekeeper/duedatekeeper)
endif()
configure_file(${packaging}/launcher.sh.in ${staging}/duedatekeeper @ONLY)
install(PROGRAMS ${staging}/duedatekeeper DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entries name the command by its installed path, known only when
# installing (the prefix may be given then).
install(CODE "
  include([==[${packaging}/DesktopEntry.cmake]==])
  dk_install_desktop_entry([==[${packaging}/duedatekeeper.desktop.in]==]
      [==[${CMAKE_INSTALL_DATADIR}/applications]==] duedatekeeper.desktop
      [==[${CMAKE_INSTALL_BINDIR}]==] [==[${staging}/entries]==])
  dk_install_desktop_entry([==[${packaging}/duedatekeeper-autostart.desktop.in]==]
      [==[${data_dir}]==] duedatekeeper-autostart.desktop
      [==[${CMAKE_INSTALL_BINDIR}]==] [==[${staging}/entries]==])
")

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icon/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME duedatekeeper.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/icon/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME duedatekeeper.svg)

configure_file(${packaging}/duedatekeeper.metainfo.xml.in ${staging}/${DK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${staging}/${DK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog are installed compressed, without a time
# stamp in the archive.
configure_file(${packaging}/changelog.in ${staging}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
foreach(file ${packaging}/duedatekeeper.1 ${staging}/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${staging}/${name}.gz
    COMMAND ${GZIP} -9 -n -c ${file} > ${staging}/${name}.gz
    DEPENDS ${file}
    VERBATIM)
  list(APPEND compressed ${staging}/${name}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
# Builds everything installed here (packaging/install.sh uses it).
add_custom_target(installed_files DEPENDS duedatekeeper helpfile catalogs compressed_docs)

install(FILES ${staging}/duedatekeeper.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${staging}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/duedatekeeper)

# The Debian package: `cpack -G DEB` in the build folder. Installing builds
# nothing by itself (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY, set at the top): the
# tests and benchmarks are no part of the package. CPack builds what it
# packs first, in view, through CPackProjectConfig.cmake.
set(CPACK_PROJECT_CONFIG_FILE ${packaging}/CPackProjectConfig.cmake)
set(CPACK_DK_BUILD_DIR ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_NAME duedatekeeper)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${DK_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${DK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminds you when your credit-card bills fall due")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DK_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xchm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "For each credit card you record the day of the month on which its statement
closes, the day on which payment is due and the date you last paid it.
Duedatekeeper shows each card with a coloured badge: OK, due in so many days,
due today or overdue. It checks once at log-in, or stays in the notification
area and checks again every morning.")
include(CPack)
