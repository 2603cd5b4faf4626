# The layers from the top down, and the folders each may include from. Links
# follow the same order and run one way only: a layer links the layers
# directly below it. Where a lower layer has to reach a higher one, it owns a
# registration point (a hook, the window registry) that the higher layer
# fills at start-up. docs/layers.md explains the order; the test
# layer_includes (cmake/CheckLayers.cmake) fails on an include against it.
#
# VARNOK_LAYER_<folder>: the folders whose headers the folder may include
# (its own included). Folders without Qt: VARNOK_LAYERS_WITHOUT_QT.
set(VARNOK_LAYER_FOLDERS shell/predecessor shell windows results editors print framework engine model toolkit/gui toolkit/core tools)
set(VARNOK_LAYER_toolkit/core toolkit/core)
set(VARNOK_LAYER_toolkit/gui toolkit/gui toolkit/core)
set(VARNOK_LAYER_model model toolkit/core)
set(VARNOK_LAYER_engine engine model toolkit/core)
set(VARNOK_LAYER_framework framework engine model toolkit/gui toolkit/core)
set(VARNOK_LAYER_print print framework engine model toolkit/gui toolkit/core)
set(VARNOK_LAYER_windows windows print framework engine model toolkit/gui toolkit/core)
set(VARNOK_LAYER_results results print framework engine model toolkit/gui toolkit/core)
set(VARNOK_LAYER_editors editors print framework engine model toolkit/gui toolkit/core)
set(VARNOK_LAYER_shell shell shell/predecessor windows results editors print framework engine model toolkit/gui toolkit/core)
# The import of predecessor projects: a part of the shell without a GUI.
set(VARNOK_LAYER_shell/predecessor shell/predecessor model toolkit/core)
# The generator and the tools build on the model and the engine alone; the
# writer of predecessor pairs also on the import's layout of them.
set(VARNOK_LAYER_tools tools shell/predecessor engine model toolkit/core)
set(VARNOK_LAYERS_WITHOUT_QT toolkit/core model engine shell/predecessor tools)

# varnok_layer(name dir [deps...] [EXCLUDE paths...])
# One static library per layer, built from every .cpp below dir. A layer
# without sources yet is an interface library, so later layers can already
# name it.
function(varnok_layer name dir)
  cmake_parse_arguments(L "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_UNPARSED_ARGUMENTS})
    varnok_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# varnok_require_no_qt(target...)
# Stops the configuration when a target links Qt, directly or through the
# libraries it links.
function(varnok_require_no_qt)
  foreach(target IN LISTS ARGN)
    set(seen "")
    set(queue ${target})
    while(queue)
      list(POP_FRONT queue current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "${target} must not link Qt, but reaches ${current}")
      endif()
      if(TARGET ${current})
        get_target_property(kind ${current} TYPE)
        set(links "")
        if(NOT kind STREQUAL "INTERFACE_LIBRARY")
          get_target_property(direct ${current} LINK_LIBRARIES)
          if(direct)
            list(APPEND links ${direct})
          endif()
        endif()
        get_target_property(public ${current} INTERFACE_LINK_LIBRARIES)
        if(public)
          list(APPEND links ${public})
        endif()
        foreach(link IN LISTS links)
          # Generator expressions such as $<LINK_ONLY:x> name a target too.
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
          if(NOT link MATCHES "^\\$<")
            list(APPEND queue ${link})
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()
