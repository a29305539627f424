# The screens gallery: build/screens.png lays the first screens out in the 640 x 960 editor frame
# as content/art/SCREENS.md places them (loading, home page, menu frame, message box) and shows the
# backgrounds 1-11 with the 2:3 band marked. Not an asset; a check for the eye.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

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
velmora_gallery(screens ${screens_inputs})
