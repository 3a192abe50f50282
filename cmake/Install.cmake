# What `cmake --install` puts where, and the Debian package made from it.
set(BW_APP_ID "example.brickwave.brickwave")
set(BW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brickwave)

install(TARGETS brickwave RUNTIME DESTINATION ${BW_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickwave)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/brickwave.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brickwave.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${BW_DOC_DIR})

# The manual page and the changelog go in compressed the way Debian wants them: gzip -9
# without a name or time stamp, so the same sources give the same package.
configure_file(${CMAKE_SOURCE_DIR}/packaging/brickwave.6.in ${CMAKE_BINARY_DIR}/packaging/brickwave.6 @ONLY)
find_program(GZIP gzip REQUIRED)
function(bw_compressed source name)
  set(copy ${CMAKE_BINARY_DIR}/packaging/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
  set(${name}_gz ${copy}.gz PARENT_SCOPE)
endfunction()
bw_compressed(${CMAKE_BINARY_DIR}/packaging/brickwave.6 brickwave.6)
bw_compressed(${CMAKE_SOURCE_DIR}/packaging/changelog changelog)
add_custom_target(bw_docs ALL DEPENDS ${brickwave.6_gz} ${changelog_gz})
install(FILES ${brickwave.6_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${changelog_gz} DESTINATION ${BW_DOC_DIR})

# The fixed-size icons are drawn from the SVG at build time; the window shows the 64 pixel
# one (BW_BUILD_ICON before the game is installed).
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icons)
  foreach(size 16 24 32 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/brickwave.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/brickwave.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/brickwave.svg VERBATIM)
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(bw_icons ALL DEPENDS ${icons})
else()
  message(WARNING "rsvg-convert not found (scripts/bootstrap installs librsvg2-bin): only the scalable icon is installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickwave)
set(CPACK_PACKAGE_VENDOR "The Brickwave developers")
set(CPACK_PACKAGE_CONTACT "The Brickwave developers <games@brickwave.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Swap bricks, merge them into towers, hold off the monster waves")
# The extended description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brickwave is a single-player casual game made for phones, played in a portrait
window with the mouse as the finger. Swap neighbouring bricks on the board:
three or more equal bricks merge into one brick of the next level, and
upgraded bricks become towers. After five swaps a wave of monsters walks up
the board and the towers fight it.
.
Around the board sit a player profile with coins, stamina and items,
talents, daily rewards and redemption codes.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brickwave.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese texts are drawn with this font; the game refuses to start without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
