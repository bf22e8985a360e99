# What an install puts where, and the Debian package made of it:
#   cmake --build build --target package   ->  build/blastwick_VERSION_ARCH.deb
# The layout is Debian's for games, under any prefix: programs in games/, the data folder in
# share/games/blastwick (where the programs look for it), and beside them the desktop entries,
# the icon at the hicolor sizes, the AppStream metadata, the manual pages and the package docs.
if(NOT BLASTWICK_PROGRAMS OR BLASTWICK_DATA_DIR)
  return()
endif()

# The version the programs print, read from the one place it is written.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/version.h version_line REGEX "kGameVersion")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" BLASTWICK_VERSION "${version_line}")
# The release date is the newest release entry of the metadata.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/org.blastwick.Blastwick.metainfo.xml.in
  release_line REGEX "<release ")
list(GET release_line 0 release_line)
string(REGEX MATCH "date=\"([0-9-]+)\"" _ "${release_line}")
set(BLASTWICK_RELEASE_DATE ${CMAKE_MATCH_1})
if(NOT release_line MATCHES "version=\"${BLASTWICK_VERSION}\"")
  message(FATAL_ERROR "The newest release of the metadata is not ${BLASTWICK_VERSION}")
endif()

set(BLASTWICK_APP_ID org.blastwick.Blastwick)
set(BLASTWICK_HOMEPAGE "https://blastwick.org" CACHE STRING "The game's home page, named by the package and its metadata")
set(BLASTWICK_MAINTAINER "The blastwick developers <developers@blastwick.org>" CACHE STRING "The package's maintainer")
set(BLASTWICK_GAMES_DIR games)
set(BLASTWICK_GAME_DATA_DIR ${CMAKE_INSTALL_DATAROOTDIR}/games/blastwick)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/packaging)

# The icon, painted by the content generator from the game's art.
add_custom_command(OUTPUT ${staged}/icons.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}/icons
  COMMAND blastwick-content --icons ${staged}/icons ${BLASTWICK_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${staged}/icons.stamp
  DEPENDS blastwick-content
  COMMENT "Painting the desktop icon"
  VERBATIM)

# Manual pages, their options taken from each program's --help; blastwick_d and blastwick_b
# share the page of blastwick.
set(man_pages "")
foreach(page_program IN ITEMS blastwick blastwick-inspect)
  set(page ${staged}/man/${page_program}.6.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${page_program}>
      -DTEMPLATE=${packaging}/${page_program}.6.in -DOUTPUT=${page}
      -DVERSION=${BLASTWICK_VERSION} -DDATE=${BLASTWICK_RELEASE_DATE}
      -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS ${page_program} ${packaging}/${page_program}.6.in ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
    COMMENT "Writing the manual page of ${page_program}"
    VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
file(MAKE_DIRECTORY ${staged}/man)
foreach(program IN ITEMS blastwick_d blastwick_b)
  file(CREATE_LINK blastwick.6.gz ${staged}/man/${program}.6.gz SYMBOLIC)
endforeach()

add_custom_command(OUTPUT ${staged}/changelog.gz
  COMMAND gzip -9n -c ${packaging}/changelog > ${staged}/changelog.gz
  DEPENDS ${packaging}/changelog
  VERBATIM)
configure_file(${packaging}/${BLASTWICK_APP_ID}.metainfo.xml.in
  ${staged}/${BLASTWICK_APP_ID}.metainfo.xml @ONLY)

add_custom_target(blastwick_packaging ALL
  DEPENDS ${staged}/icons.stamp ${man_pages} ${staged}/changelog.gz)

install(TARGETS blastwick blastwick_d blastwick_b blastwick-inspect
  RUNTIME DESTINATION ${BLASTWICK_GAMES_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${BLASTWICK_GAME_DATA_DIR})
install(FILES ${packaging}/${BLASTWICK_APP_ID}.desktop ${packaging}/${BLASTWICK_APP_ID}.Editor.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(DIRECTORY ${staged}/icons/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${staged}/${BLASTWICK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${man_pages} ${staged}/man/blastwick_d.6.gz ${staged}/man/blastwick_b.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${staged}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/blastwick)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blastwick)
set(CPACK_PACKAGE_VERSION ${BLASTWICK_VERSION})
set(CPACK_PACKAGE_CONTACT "${BLASTWICK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action puzzle game of bombs and boxes, with its level editor")
# The summary above is the synopsis; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Steer one character over a grid of ice and stone, drop bombs whose blasts run\n\
along the grid, destroy boxes and creatures, collect gold and power-ups, push\n\
and ride boxes, open coded doors, and reveal warp gates. The same program\n\
places and edits every kind of element live while the game runs and saves\n\
levels as map files. Plays with keyboard and mouse or a game controller.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BLASTWICK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BLASTWICK_MAINTAINER}")
# Library dependencies are computed from the programs. What they open at run time is named
# here: the font the game looks up by name, the GL library SDL loads for a context, its driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity | kdialog")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
