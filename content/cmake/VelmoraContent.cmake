# Shared helpers of the content rules (content/*.cmake).
#
# Every rule turns one source into one output with add_custom_command and DEPENDS, so a build
# with nothing changed runs no command and a changed source rebuilds only its own outputs.
# Sources are globbed with CONFIGURE_DEPENDS: adding or removing a file re-runs the glob.
include_guard(GLOBAL)

set(VELMORA_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
# Intermediate files (rasterised atlas frames, voice takes) live here, never in the assets.
set(VELMORA_CONTENT_WORK_DIR ${CMAKE_BINARY_DIR}/content)
set(VELMORA_SOUND_TOOLS ${PROJECT_SOURCE_DIR}/tools/build/soundrender)

find_program(VELMORA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELMORA_SOX sox REQUIRED)
find_program(VELMORA_ESPEAK espeak-ng REQUIRED)

# Collects the outputs of one kind of content under the target assets_<kind>, built by `assets`.
function(velmora_asset_group kind)
  add_custom_target(assets_${kind} DEPENDS ${ARGN})
  add_dependencies(assets assets_${kind})
endfunction()

# Globs files under `dir` (recursively, CONFIGURE_DEPENDS) matching the given patterns and sets
# `out_var` to their paths relative to `dir`, sorted.
function(velmora_glob_relative out_var dir)
  set(found)
  foreach(pattern ${ARGN})
    file(GLOB_RECURSE matches CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/${pattern})
    list(APPEND found ${matches})
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# One file copied as it is; appends the output to `outputs_var`.
function(velmora_copy_file src dst outputs_var)
  get_filename_component(dst_dir ${dst} DIRECTORY)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dst_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
    COMMAND ${CMAKE_COMMAND} -E touch ${dst}
    DEPENDS ${src}
    COMMENT "Copying ${dst}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} ${dst} PARENT_SCOPE)
endfunction()

# One SVG rasterised at its own size; appends the output to `outputs_var`.
function(velmora_svg_to_png src dst outputs_var)
  get_filename_component(dst_dir ${dst} DIRECTORY)
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${src})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dst_dir}
    COMMAND ${VELMORA_RSVG_CONVERT} --format png --output ${dst} ${src}
    DEPENDS ${src}
    COMMENT "Rasterising ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} ${dst} PARENT_SCOPE)
endfunction()

# A picture for the eye, never shipped: configures content/gallery/<name>.svg.in into the build
# root (librsvg only follows links to files in or below the SVG's own folder) and renders it to
# build/<name>.png once the pictures it links (ARGN) are built. The template names assets as
# @GALLERY_ASSETS@/<path> and rasterised atlas frames as @GALLERY_FRAMES@/<atlas>/<frame>.
function(velmora_gallery name)
  set(svg ${CMAKE_BINARY_DIR}/${name}.svg)
  set(png ${CMAKE_BINARY_DIR}/${name}.png)
  file(RELATIVE_PATH GALLERY_ASSETS ${CMAKE_BINARY_DIR} ${VELMORA_ASSETS_DIR})
  file(RELATIVE_PATH GALLERY_FRAMES ${CMAKE_BINARY_DIR} ${VELMORA_CONTENT_WORK_DIR}/atlas)
  configure_file(${VELMORA_CONTENT_DIR}/gallery/${name}.svg.in ${svg} @ONLY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${VELMORA_RSVG_CONVERT} --format png --output ${png} ${svg}
    DEPENDS ${svg} ${ARGN}
    COMMENT "Composing build/${name}.png"
    VERBATIM)
  add_custom_target(content_${name} ALL DEPENDS ${png})
  add_dependencies(content_${name} assets_art assets_atlas)
endfunction()
