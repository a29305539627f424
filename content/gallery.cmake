# The content gallery: build/gallery.png shows the style-setting pieces (splash, buttons, panel,
# coin, portrait) as the build rasterised them. Not an asset; built with everything else.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

velmora_gallery(gallery
  ${VELMORA_ASSETS_DIR}/ui/libao/ShapImage.png
  ${VELMORA_ASSETS_DIR}/ui/role/portrait_princess_rose.png
  ${VELMORA_ASSETS_DIR}/ui/ui_part_0.png)
