# Sprite atlases: content/atlas/<name>/*.svg, one frame "<file>.png" each, packed by
# velmora_atlaspack into assets/<output>.png and assets/<output>.plist, where <output> comes from
# content/atlas/<name>/atlas.json: {"output": "ui/ui_part_0", "rotate": false, "padding": 2,
# "maxSize": 2048, "pictures": [...]} (only "output" is required).
#
# "pictures" lists pictures the game loads as files (asset paths of content/art, such as
# "libao/common_ui/suo_xx.png"): each is packed as well, as a frame named by its asset path, and
# stays a file of its own too. assets/data/atlas_pictures.json maps each such path to its atlas's
# plist; the engine then draws the picture from the atlas (SpriteFrameCache::frameForPicture),
# so what a screen shows beside the atlas's other frames batches with them.
include(${CMAKE_CURRENT_LIST_DIR}/cmake/VelmoraContent.cmake)

set(atlas_root ${VELMORA_CONTENT_DIR}/atlas)
file(GLOB atlas_manifests CONFIGURE_DEPENDS ${atlas_root}/*/atlas.json)
set(atlas_outputs)
set(atlas_picture_index "{")
foreach(manifest ${atlas_manifests})
  get_filename_component(atlas_dir ${manifest} DIRECTORY)
  get_filename_component(atlas_name ${atlas_dir} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(READ ${manifest} manifest_text)
  string(JSON output ERROR_VARIABLE json_error GET ${manifest_text} output)
  if(json_error)
    message(FATAL_ERROR "${manifest}: needs a string member \"output\" (${json_error})")
  endif()
  set(pack_options)
  string(JSON rotate ERROR_VARIABLE no_value GET ${manifest_text} rotate)
  if(NOT no_value AND rotate)
    list(APPEND pack_options --rotate)
  endif()
  foreach(key padding maxSize)
    string(JSON value ERROR_VARIABLE no_value GET ${manifest_text} ${key})
    if(NOT no_value)
      string(REGEX REPLACE "([A-Z])" "-\\1" option ${key})
      string(TOLOWER ${option} option)
      list(APPEND pack_options --${option} ${value})
    endif()
  endforeach()

  file(GLOB frame_sources CONFIGURE_DEPENDS RELATIVE ${atlas_dir} ${atlas_dir}/*.svg)
  set(frames)
  foreach(rel ${frame_sources})
    get_filename_component(stem ${rel} NAME_WE)
    velmora_svg_to_png(${atlas_dir}/${rel} ${VELMORA_CONTENT_WORK_DIR}/atlas/${atlas_name}/${stem}.png frames)
  endforeach()
  set(frame_args ${frames})
  string(JSON picture_count ERROR_VARIABLE no_value LENGTH ${manifest_text} pictures)
  if(no_value)
    set(picture_count 0)
  endif()
  if(picture_count GREATER 0)
    math(EXPR last "${picture_count} - 1")
    foreach(i RANGE ${last})
      string(JSON picture GET ${manifest_text} pictures ${i})
      string(REGEX REPLACE "\\.png$" ".svg" picture_source ${picture})
      if(NOT EXISTS ${VELMORA_CONTENT_DIR}/art/${picture_source})
        message(FATAL_ERROR "${manifest}: no picture content/art/${picture_source} for \"${picture}\"")
      endif()
      set(picture_png ${VELMORA_CONTENT_WORK_DIR}/atlas/${atlas_name}/pictures/${picture})
      velmora_svg_to_png(${VELMORA_CONTENT_DIR}/art/${picture_source} ${picture_png} frames)
      list(APPEND frame_args "${picture}=${picture_png}")
      if(NOT atlas_picture_index STREQUAL "{")
        string(APPEND atlas_picture_index ",")
      endif()
      string(APPEND atlas_picture_index "\n  \"${picture}\": \"${output}.plist\"")
    endforeach()
  endif()
  if(NOT frames)
    message(FATAL_ERROR "${atlas_dir}: an atlas needs at least one SVG frame or picture")
  endif()
  set(base ${VELMORA_ASSETS_DIR}/${output})
  add_custom_command(OUTPUT ${base}.png ${base}.plist
    COMMAND velmora_atlaspack --output ${base} ${pack_options} ${frame_args}
    DEPENDS ${frames} ${manifest} velmora_atlaspack
    COMMENT "Packing atlas ${output}"
    VERBATIM)
  list(APPEND atlas_outputs ${base}.png ${base}.plist)
endforeach()
# Written at configure time (it follows from the manifests alone), copied like any asset.
string(APPEND atlas_picture_index "\n}\n")
file(CONFIGURE OUTPUT ${VELMORA_CONTENT_WORK_DIR}/atlas/atlas_pictures.json CONTENT "${atlas_picture_index}" @ONLY)
velmora_copy_file(${VELMORA_CONTENT_WORK_DIR}/atlas/atlas_pictures.json ${VELMORA_ASSETS_DIR}/data/atlas_pictures.json atlas_outputs)
velmora_asset_group(atlas ${atlas_outputs})
