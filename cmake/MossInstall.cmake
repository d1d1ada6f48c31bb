# Installing: `cmake --install build --prefix P` lays the game out as a Linux game is laid out
# (the program in P/games with a link in P/bin, its read-only data in P/share/games/brindlemoss/
# data, the desktop entry, icons, AppStream data, manual page and copyright in their usual
# places), and `cpack -G DEB` in the build folder packs the same tree into a Debian package.
set(MOSS_HOMEPAGE "https://zantik.com/brindlemoss" CACHE STRING
    "The game's web site, where the AppStream data finds its screenshots")
set(MOSS_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(MOSS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brindlemoss)
set(MOSS_METAINFO com.zantik.brindlemoss.metainfo.xml)

configure_file(${CMAKE_SOURCE_DIR}/dist/${MOSS_METAINFO}.in ${MOSS_DIST_DIR}/${MOSS_METAINFO} @ONLY)

# Debian keeps manual pages and changelogs compressed, without a time stamp in them.
set(compressed)
foreach(file brindlemoss.6 changelog)
  add_custom_command(OUTPUT ${MOSS_DIST_DIR}/${file}.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/dist/${file}
            ${MOSS_DIST_DIR}/${file}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${file} VERBATIM)
  list(APPEND compressed ${MOSS_DIST_DIR}/${file}.gz)
endforeach()
add_custom_target(distfiles ALL DEPENDS ${compressed})

# Whatever the umask of the one who builds: folders 755, files 644, the program 755.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS brindlemoss RUNTIME DESTINATION ${MOSS_INSTALL_PROGRAM_DIR})
# Root's path and sudo's leave out games/; the link puts the game on every path.
file(RELATIVE_PATH program_from_bin /${CMAKE_INSTALL_BINDIR} /${MOSS_INSTALL_PROGRAM_DIR}/brindlemoss)
file(CREATE_LINK ${program_from_bin} ${MOSS_DIST_DIR}/brindlemoss SYMBOLIC)
install(FILES ${MOSS_DIST_DIR}/brindlemoss DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MOSS_DATA_DIR}/ DESTINATION ${MOSS_INSTALL_GAME_DIR}/data)
install(DIRECTORY ${MOSS_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/dist/brindlemoss.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MOSS_DIST_DIR}/${MOSS_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MOSS_DIST_DIR}/brindlemoss.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brindlemoss)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${MOSS_DIST_DIR}/changelog.gz
              ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${MOSS_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlemoss)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ZANTIK)
set(CPACK_PACKAGE_CONTACT "ZANTIK <brindlemoss@zantik.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-breaking arcade game in the land of Drummelvale")
set(CPACK_PACKAGE_DESCRIPTION "Steer the bat with the mouse, bounce balls into the bricks of\n\
Drummelvale's 120 levels in eight areas, catch what the bonus holders drop,\n\
and meet fairies, frogs and witches on the way. Up to eight players each keep\n\
their game in progress, and a ten-row hiscore table is shared.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOSS_HOMEPAGE})
# The package depends on the shared libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
