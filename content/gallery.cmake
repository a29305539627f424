# The content gallery: build/gallery.png shows the style-setting pieces (splash, buttons, panel,
# coin, portrait) as the build rasterised them. Not an asset; built with everything else.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

# librsvg only follows links to files in or below the SVG's own folder, so the gallery is
# configured into the build root and links the assets and atlas frames relative to it.
set(gallery_svg ${CMAKE_BINARY_DIR}/gallery.svg)
file(RELATIVE_PATH GALLERY_ASSETS ${CMAKE_BINARY_DIR} ${VELMORA_ASSETS_DIR})
file(RELATIVE_PATH GALLERY_FRAMES ${CMAKE_BINARY_DIR} ${VELMORA_CONTENT_WORK_DIR}/atlas/ui_part_0)
configure_file(${VELMORA_CONTENT_DIR}/gallery/gallery.svg.in ${gallery_svg} @ONLY)

set(gallery_inputs
  ${VELMORA_ASSETS_DIR}/ui/libao/ShapImage.png
  ${VELMORA_ASSETS_DIR}/ui/role/portrait_princess_rose.png
  ${VELMORA_ASSETS_DIR}/ui/ui_part_0.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/gallery.png
  COMMAND ${VELMORA_RSVG_CONVERT} --format png --output ${CMAKE_BINARY_DIR}/gallery.png ${gallery_svg}
  DEPENDS ${gallery_svg} ${gallery_inputs}
  COMMENT "Composing the content gallery"
  VERBATIM)
add_custom_target(content_gallery ALL DEPENDS ${CMAKE_BINARY_DIR}/gallery.png)
add_dependencies(content_gallery assets_art assets_atlas)
