# The layers as build targets. Each folder of the program is a static
# library, tollivar_<folder>, linked only to the layers it may use.
#
# A layer's headers keep their "<folder>/file.h" include lines, but the
# source root is no include folder: the only way to them is
# <build>/layers/<folder>/, which holds one link, named after the folder,
# to the folder itself. That include folder is given to the layer and,
# through linking, to the layers above it and nothing else, so an include
# against the arrows finds no file and the build stops there.
#
# tollivar_layer(<folder> [USES <layer>...])
function(tollivar_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  set(target tollivar_${folder})
  set(include_folder ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${include_folder})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${include_folder}/${folder} SYMBOLIC)

  # What the layer may include: itself and what its layers below may.
  set(reach ${folder})
  foreach(used IN LISTS arg_USES)
    if(NOT TARGET tollivar_${used})
      message(FATAL_ERROR "Layer ${folder} uses ${used}, which is not defined before it")
    endif()
    get_target_property(used_reach tollivar_${used} TOLLIVAR_REACH)
    list(APPEND reach ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)

  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${include_folder})
  list(TRANSFORM arg_USES PREPEND tollivar_)
  target_link_libraries(${target} PUBLIC ${arg_USES})
  set_target_properties(${target} PROPERTIES TOLLIVAR_REACH "${reach}")
  set_property(GLOBAL APPEND PROPERTY TOLLIVAR_LAYERS ${folder})
  add_subdirectory(${folder})
endfunction()
