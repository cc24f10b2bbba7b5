# The installed programs and the Debian package.
#
# `cmake --install` puts the programs with their data in ${QM_INSTALL_APPDIR}
# (they find it beside themselves) and links them from bin/; the desktop
# entries, icons, manual pages, shell completion and AppStream metainfo go
# under share/. `cpack -G DEB` in the build folder makes
# quorrel_<version>_<arch>.deb for /usr, and quorrel-dbgsym_<version>_<arch>.ddeb
# with the programs' debug symbols.

foreach(program quorrel quorrel-convert bundle)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${QM_INSTALL_APPDIR}/${program}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> ../${QM_INSTALL_APPDIR}/${program}\")
  ")
endforeach()

set(QM_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QM_DOC_DIR share/doc/quorrel)

# Debian's documents of the package: its copyright and its changelog, the
# latter compressed as a native package ships it.
find_program(QM_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${QM_GZIP} -9nc ${QM_PACKAGING_DIR}/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${QM_PACKAGING_DIR}/changelog VERBATIM)
set(QM_PACKAGE_OUTPUTS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${QM_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QM_DOC_DIR})

# Manual pages from each program's own --help and --version, so they never
# tell another story than the program; the extra sections come from packaging/man.
find_program(QM_HELP2MAN help2man)
if(QM_HELP2MAN)
  set(descriptions
    "quorrel:convert video and audio files for portable players"
    "quorrel-convert:convert video and audio files from the command line"
    "bundle:start a converter of the Ambervane suite")
  foreach(entry ${descriptions})
    string(FIND "${entry}" ":" colon)
    string(SUBSTRING "${entry}" 0 ${colon} program)
    math(EXPR colon "${colon} + 1")
    string(SUBSTRING "${entry}" ${colon} -1 description)
    set(page ${CMAKE_BINARY_DIR}/packaging/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
      COMMAND ${QM_HELP2MAN} --no-info --section=1 --source=Tarnwell "--name=${description}"
              --include=${QM_PACKAGING_DIR}/man/${program}.h2m --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${QM_GZIP} -9nf ${page}
      DEPENDS ${program} ${QM_PACKAGING_DIR}/man/${program}.h2m
      COMMENT "Writing the manual page of ${program}" VERBATIM)
    list(APPEND QM_PACKAGE_OUTPUTS ${page}.gz)
    install(FILES ${page}.gz DESTINATION share/man/man1)
  endforeach()
else()
  message(WARNING "help2man not found: the package will have no manual pages (scripts/setup.sh installs it)")
endif()

# Shell completion of quorrel-convert.
install(FILES ${QM_PACKAGING_DIR}/completion/quorrel-convert.bash DESTINATION share/bash-completion/completions
        RENAME quorrel-convert)
install(FILES ${QM_PACKAGING_DIR}/completion/_quorrel-convert DESTINATION share/zsh/vendor-completions)

# AppStream metainfo for software centres; the media types it opens are
# those of the converter's desktop entry.
file(STRINGS ${CMAKE_SOURCE_DIR}/launcher/desktop/tarnwell-quorrel.desktop.in mime_line REGEX "^MimeType=")
string(REGEX REPLACE "^MimeType=" "" mime_types "${mime_line}")
set(QM_METAINFO_MEDIATYPES)
foreach(type ${mime_types})
  if(type)
    string(APPEND QM_METAINFO_MEDIATYPES "    <mediatype>${type}</mediatype>\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" QM_METAINFO_MEDIATYPES "${QM_METAINFO_MEDIATYPES}")
configure_file(${QM_PACKAGING_DIR}/com.tarnwell.quorrel.metainfo.xml.in
               ${QM_BIN_DIR}/share/metainfo/com.tarnwell.quorrel.metainfo.xml @ONLY)
install(FILES ${QM_BIN_DIR}/share/metainfo/com.tarnwell.quorrel.metainfo.xml DESTINATION share/metainfo)

add_custom_target(qm_package_files ALL DEPENDS ${QM_PACKAGE_OUTPUTS})

set(CPACK_PACKAGE_NAME quorrel)
set(CPACK_PACKAGE_VENDOR "Tarnwell")
set(CPACK_PACKAGE_CONTACT "Tarnwell <support@tarnwell.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts video and audio files for portable players")
# Lines within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "Tarnwell Quorrel converts video and audio files into formats for phones,
tablets, media players, game consoles and TVs, one file per job or merged
into one, from a catalogue of device profiles whose encoding settings can be
changed.
Before converting, each job can be cropped, given a display aspect, adjusted
in brightness, contrast and saturation with a side-by-side preview, and
trimmed; a small player previews it and saves snapshots.
The package also holds the command-line converter quorrel-convert, with the
same catalogue and engine, and the suite launcher bundle.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarnwell.com/")
# The libraries the programs and the media module link come from their ELF
# files; what is only loaded at run time is named here: the platform plug-ins
# that show windows on a desktop, the filter library the media module loads
# when a filter chain first needs it, and SDL, of which each player makes its
# private copy.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libavfilter8, libsdl2-2.0-0")
# Qt's own texts (standard buttons, file dialogs) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Stripped programs, their debug symbols in quorrel-dbgsym; CPack strips them
# itself while it splits the symbols off.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_OBJCOPY_EXECUTABLE ${QM_PACKAGING_DIR}/strip-objcopy.sh)
set(CPACK_POST_BUILD_SCRIPTS ${QM_PACKAGING_DIR}/finish-dbgsym.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
