# Layers the build enforces. A layer's public include folder is build/include/<target>/, holding
# one link, named after the layer's source folder, to that folder: "engine/..." inside the engine's
# root, "zestora/..." inside the framework's, and so on. A target sees its own root and the roots
# of the layers it links, so an include that points up finds no file.

# Gives `target` its include root, showing src/<folder> as "<folder>/...".
function(tavorin_include_root target folder)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A test that compiles one file holding `#include "<header>"` against `layer`. `expect` is "finds"
# (the build must succeed) or "misses" (the compiler must report the header as missing).
function(tavorin_layer_probe name layer header expect)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_probe_${name} PRIVATE ${layer})
  add_test(NAME layers.${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${name})
  # The probes build in the one build tree: one at a time.
  set_tests_properties(layers.${name} PROPERTIES TIMEOUT 300 RESOURCE_LOCK build_tree)
  if(expect STREQUAL "misses")
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(layers.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory")
  endif()
endfunction()

# Each upward include fails, and the same header builds from its own layer.
function(tavorin_layer_probes)
  tavorin_layer_probe(engine_finds_engine engine "engine/core/EnumTable.h" finds)
  tavorin_layer_probe(engine_misses_zestora engine "zestora/level/SquareTypes.h" misses)
  tavorin_layer_probe(engine_misses_game engine "tavorin/utils/DateTimeUtils.h" misses)
  tavorin_layer_probe(engine_misses_app engine "app/GameScene.h" misses)
  tavorin_layer_probe(zestora_finds_zestora zestora "zestora/level/SquareTypes.h" finds)
  tavorin_layer_probe(zestora_misses_game zestora "tavorin/utils/DateTimeUtils.h" misses)
  tavorin_layer_probe(zestora_misses_app zestora "app/GameScene.h" misses)
  tavorin_layer_probe(game_finds_game game "tavorin/utils/DateTimeUtils.h" finds)
  tavorin_layer_probe(game_misses_app game "app/GameScene.h" misses)
  tavorin_layer_probe(app_finds_app app "app/GameScene.h" finds)
endfunction()
