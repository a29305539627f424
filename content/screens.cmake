# The screens gallery: build/screens.png lays the first screens out in the 640 x 960 editor frame
# as content/art/SCREENS.md places them (loading, home page, menu frame, message box) and shows the
# backgrounds 1-11 with the 2:3 band marked. Not an asset; a check for the eye.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

# Configured into the build root, like the content gallery, so librsvg may follow its links.
set(screens_svg ${CMAKE_BINARY_DIR}/screens.svg)
file(RELATIVE_PATH SCREENS_ASSETS ${CMAKE_BINARY_DIR} ${VELMORA_ASSETS_DIR})
file(RELATIVE_PATH SCREENS_FRAMES ${CMAKE_BINARY_DIR} ${VELMORA_CONTENT_WORK_DIR}/atlas)
configure_file(${VELMORA_CONTENT_DIR}/gallery/screens.svg.in ${screens_svg} @ONLY)

set(screens_inputs
  ${VELMORA_ASSETS_DIR}/ui/ui_part_1.png
  ${VELMORA_ASSETS_DIR}/ani/HomePage/title.png
  ${VELMORA_ASSETS_DIR}/ani/HomePage/start_btn.png
  ${VELMORA_ASSETS_DIR}/ui/bg640x1136/loading.jpg
  ${VELMORA_ASSETS_DIR}/ui/font/num_coin.png
  ${VELMORA_ASSETS_DIR}/ui/role/portrait_princess_rose.png)
foreach(dir ui/bg640x1136 ui/loading)
  file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${VELMORA_CONTENT_DIR}/art/${dir}
       ${VELMORA_CONTENT_DIR}/art/${dir}/*.svg)
  list(FILTER sources EXCLUDE REGEX "\\.jpg\\.svg$")
  foreach(rel ${sources})
    string(REGEX REPLACE "\\.svg$" ".png" png ${rel})
    list(APPEND screens_inputs ${VELMORA_ASSETS_DIR}/${dir}/${png})
  endforeach()
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/screens.png
  COMMAND ${VELMORA_RSVG_CONVERT} --format png --output ${CMAKE_BINARY_DIR}/screens.png ${screens_svg}
  DEPENDS ${screens_svg} ${screens_inputs}
  COMMENT "Composing the screens gallery"
  VERBATIM)
add_custom_target(content_screens ALL DEPENDS ${CMAKE_BINARY_DIR}/screens.png)
add_dependencies(content_screens assets_art assets_atlas)
