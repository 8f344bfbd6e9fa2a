# Layers point down only. Every library of ours belongs to one layer; it may link and include
# libraries of its own layer or of a layer below, never one above. The configure step stops
# when a library links upwards, when a file includes a file of a higher layer, or when the
# folders include each other in a circle.

# Lowest first: the platform layer; the libraries that sit on it alone (the drawing core, quick
# sign-in, the native plugins, the kit of themes and dialogs); the design editor's interface,
# which stands on those and never on the studio; the studio's core; the shared kit; the
# features (with the application shell); the composition root (vl_studio/app/: the start-up,
# the root widget and the session services; and the host program).
set(VEL_LAYERS platform base editor core shared features app)

set(VEL_CHECK_INCLUDES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VelCheckIncludes.cmake)
include(${VEL_CHECK_INCLUDES_SCRIPT})

# vel_layer(<target> <layer>)
function(vel_layer target layer)
  if(NOT layer IN_LIST VEL_LAYERS)
    message(FATAL_ERROR "vel_layer: ${target} names the unknown layer \"${layer}\" (layers: ${VEL_LAYERS})")
  endif()
  set_property(TARGET ${target} PROPERTY VEL_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY VEL_LAYERED_TARGETS ${target})
endfunction()

# Called once every target exists. A folder's layer is that of the libraries built from it.
function(vel_check_layers)
  get_property(targets GLOBAL PROPERTY VEL_LAYERED_TARGETS)
  set(errors "")
  set(folders "")
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} VEL_LAYER)
    list(FIND VEL_LAYERS ${layer} rank)
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source_dir})
    list(APPEND folders "${folder}=${layer}")

    # A library builds only its own folder's files, so a folder and its library agree.
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX source_dir "${path}" NORMALIZE inside)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
      if(NOT inside AND NOT generated)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${path})
        list(APPEND errors "${target} (${folder}) builds ${shown}, a file of another folder")
      endif()
    endforeach()

    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT TARGET "${link}")
        continue()
      endif()
      get_target_property(link_layer ${link} VEL_LAYER)
      if(NOT link_layer)
        continue()
      endif()
      list(FIND VEL_LAYERS ${link_layer} link_rank)
      if(link_rank GREATER rank)
        list(APPEND errors "${target} (${layer}) links ${link} (${link_layer}), a layer above it")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)

  vel_check_includes("${PROJECT_SOURCE_DIR}" "${folders}" "${VEL_LAYERS}" include_errors files)
  list(APPEND errors ${include_errors})
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Layers point down only:\n  ${text}\n")
  endif()

  # The build reads the includes again whenever a file changed, so an include added since the
  # configure step fails the build too.
  set(settings ${CMAKE_BINARY_DIR}/vel_layers.cmake)
  file(CONFIGURE OUTPUT ${settings} CONTENT [[
set(ROOT "@PROJECT_SOURCE_DIR@")
set(FOLDERS "@folders@")
set(LAYERS "@VEL_LAYERS@")
]] @ONLY)
  set(stamp ${CMAKE_BINARY_DIR}/vel_layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -P ${VEL_CHECK_INCLUDES_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${settings} ${VEL_CHECK_INCLUDES_SCRIPT}
    COMMENT "Checking that includes point down only"
    VERBATIM)
  add_custom_target(vel_check_layers ALL DEPENDS ${stamp})
endfunction()
