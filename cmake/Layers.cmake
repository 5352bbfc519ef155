# add_layer(<folder> [DEPS <folder>...] [LIBS <target>...] [INCLUDES <dir>...]
#           [EXCLUDE <file>...] [OWN_FILES_ONLY])
#
# Makes the static library brinewhirl_<folder> from every .cpp under
# <folder>/ (minus EXCLUDE, paths from the source root). Its include folder
# build/layers/<folder>/ holds one link, <folder> -> the source folder, so code
# that links it reaches "<folder>/X.h" and nothing else of the tree. DEPS are
# the lower folders it may include; each must already be added. LIBS and
# INCLUDES are system libraries and their headers, passed on to users.
#
# A folder may be a sub-folder ("gameplay/players", library
# brinewhirl_gameplay_players): its code reaches "gameplay/players/X.h" and
# the sub-folders it depends on, not its siblings above it. OWN_FILES_ONLY
# leaves out the .cpp files of sub-folders, which are layers of their own.
function(add_layer folder)
  cmake_parse_arguments(LAYER "OWN_FILES_ONLY" "" "DEPS;LIBS;INCLUDES;EXCLUDE" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  set(target brinewhirl_${name})
  set(include_dir ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(link_parent ${include_dir}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder} AND NOT EXISTS ${include_dir}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${include_dir}/${folder} SYMBOLIC)
  endif()

  if(LAYER_OWN_FILES_ONLY)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  foreach(excluded ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()

  set(deps)
  foreach(dep ${LAYER_DEPS})
    string(REPLACE "/" "_" dep ${dep})
    if(NOT TARGET brinewhirl_${dep})
      message(FATAL_ERROR "layer ${folder}: add the layer ${dep} before it")
    endif()
    list(APPEND deps brinewhirl_${dep})
  endforeach()

  # A folder without code yet is a library of its dependencies only.
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${include_dir} ${LAYER_INCLUDES})
  target_link_libraries(${target} ${scope} ${deps} ${LAYER_LIBS})
  target_compile_definitions(${target} ${scope} GLM_FORCE_SILENT_WARNINGS)
endfunction()
