# What `cmake --install` puts where, and the Debian package made from it.
set(BW_APP_ID "example.brickwave.Brickwave")

install(TARGETS brickwave RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickwave)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brickwave.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/brickwave.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brickwave.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The fixed-size icons are drawn from the SVG at build time.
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
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brickwave.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese texts are drawn with this font; the game refuses to start without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
