# The installed programs and the Debian package.
#
# `cmake --install` puts the programs with their data in ${QM_INSTALL_APPDIR}
# (they find it beside themselves) and links them from bin/; the desktop
# entries and icons go under share/. `cpack -G DEB` in the build folder makes
# quorrel_<version>_<arch>.deb for /usr.

foreach(program quorrel quorrel-convert bundle)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${QM_INSTALL_APPDIR}/${program}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> ../${QM_INSTALL_APPDIR}/${program}\")
  ")
endforeach()

set(CPACK_PACKAGE_NAME quorrel)
set(CPACK_PACKAGE_VENDOR "Tarnwell")
set(CPACK_PACKAGE_CONTACT "Tarnwell <support@tarnwell.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts video and audio files for portable players")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarnwell Quorrel converts video and audio files into formats for portable players, one file per job or merged into one, with crop, picture adjustments, trimming and preview. It includes the command-line converter quorrel-convert and the suite launcher bundle.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarnwell.com/")
# The libraries the programs and the media module link come from their ELF
# files; what is only loaded at run time is named here: the platform plug-ins
# that show windows on a desktop, and the filter library the media module
# loads when a filter chain first needs it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libavfilter8")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
