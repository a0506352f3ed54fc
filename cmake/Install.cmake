# What `cmake --install` lays out under the prefix (GNUInstallDirs):
#   bin/kestvane                                 the app (rule below)
#   bin/kestvane-scene                           the scene tool (tools/scene)
#   share/kestvane/resources/                    the loose resources (resources/)
#   share/applications/net.kestvane.Storefront.desktop
#   share/metainfo/net.kestvane.Storefront.metainfo.xml
#   share/icons/hicolor/<N>x<N>/apps/net.kestvane.Storefront.png, and scalable/apps/….svg
# The installed app finds its resources at <exe dir>/../share/kestvane/resources, so the
# layout only works with the binaries one level below the prefix.
include(GNUInstallDirs)

set(KESTVANE_APP_ID net.kestvane.Storefront)
set(KESTVANE_RELEASE_DATE 2026-12-21)
set(kestvane_desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)

if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin")
  message(WARNING "CMAKE_INSTALL_BINDIR is \"${CMAKE_INSTALL_BINDIR}\": the installed app looks for its "
                  "resources in <exe dir>/../share/kestvane/resources and will not find them; "
                  "set KESTVANE_RESOURCES_DIR when running it.")
endif()

install(TARGETS kestvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${kestvane_desktop_dir}/${KESTVANE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The screenshot's size goes into the metainfo; read it from the PNG header (IHDR width
# and height, big-endian, at byte 16) so the two cannot drift apart.
set(kestvane_screenshot ${kestvane_desktop_dir}/screenshots/main.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kestvane_screenshot})
file(READ ${kestvane_screenshot} kestvane_ihdr OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${kestvane_ihdr}" 0 8 kestvane_width_hex)
string(SUBSTRING "${kestvane_ihdr}" 8 8 kestvane_height_hex)
math(EXPR KESTVANE_SCREENSHOT_WIDTH "0x${kestvane_width_hex}")
math(EXPR KESTVANE_SCREENSHOT_HEIGHT "0x${kestvane_height_hex}")
configure_file(${kestvane_desktop_dir}/${KESTVANE_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${KESTVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KESTVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(DIRECTORY ${kestvane_desktop_dir}/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
