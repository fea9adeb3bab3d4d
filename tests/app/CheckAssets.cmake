# The asset tools against the shipped assets and against a copy with one planted error:
# --validate-assets and the schema (through tools/check-schema) must agree on both, and the committed
# docs/scene-data.schema.json must be what --print-schema prints today.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "schema_current")
  run(${EXE} --print-schema)
  file(READ ${SOURCE_DIR}/docs/scene-data.schema.json committed)
  if(NOT out STREQUAL committed)
    file(WRITE ${WORK_DIR}/scene-data.schema.json "${out}")
    message(FATAL_ERROR "docs/scene-data.schema.json is out of date: regenerate it with\n"
                        "  cmake --build --preset dev --target scene-data-schema\n"
                        "(today's output is in ${WORK_DIR}/scene-data.schema.json)")
  endif()
  return()
endif()

# Folders that hold no assets, and errors the schema cannot see (an unplayable level among them):
# --validate-assets must exit 1 saying so.
#   MODE         what the folder holds                       what the message must say
set(rows
  "missing-folder|none|CD_ASSETS_DIR=[^\n]*missing-folder is not a folder"
  "empty-folder|nothing|no templates found under"
  "outside-path|{\"name\": \"A\", \"children\": [{\"template\": \"/etc/hostname\"}]}|Levels/Bad.json: A: template: '/etc/hostname.json' is absolute"
  "duplicate-keys|{\"name\": \"A\", \"layer\": 1, \"name\": \"B\"}|Levels/Bad.json: name: invalid JSON: the key 'name' is given twice"
  "bad-mesh|mesh|Meshes/bad.obj:4: vertex index 7 is out of range"
  "unplayable-level|{\"name\": \"L\", \"components\": {\"LevelHandler\": {\"map\": \"Nowhere\", \"startPos\": \"Start\", \"lastCheckPoint\": \"Gate\"}, \"TimeAddition\": {}}, \"children\": [{\"name\": \"Start\"}, {\"name\": \"Gate\", \"components\": {\"CheckPoint\": {}}}, {\"name\": \"Finish\", \"transform\": {\"position\": [0, 0, 50]}, \"components\": {\"BoxCollider\": {\"size\": [14, 3, 14]}, \"LevelFinishPosition\": {}}}]}|Levels/Level-1.json: L: LevelHandler.map: names the map 'Nowhere', but there is no Maps/Nowhere.json")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 row_mode)
  if(NOT MODE STREQUAL row_mode)
    continue()
  endif()
  list(GET row 1 content)
  list(GET row 2 expected)
  set(assets ${WORK_DIR}/${MODE})
  file(REMOVE_RECURSE ${assets})
  if(NOT content STREQUAL "none")
    file(MAKE_DIRECTORY ${assets})
  endif()
  # A level is checked as a level only under its own name.
  set(file Levels/Bad.json)
  if(MODE STREQUAL "unplayable-level")
    set(file Levels/Level-1.json)
  endif()
  if(content MATCHES "^{")
    file(WRITE ${assets}/${file} "${content}\n")
  elseif(content STREQUAL "mesh")
    # A template that reads well naming a mesh file that does not: only reading the mesh finds it.
    file(WRITE ${assets}/Meshes/bad.obj "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 7\n")
    file(WRITE ${assets}/Levels/Bad.json
         "{\"name\": \"A\", \"components\": {\"MeshRenderer\": {\"shape\": \"TriangleMesh\", \"mesh\": \"bad\"}}}\n")
  endif()
  set(ENV{CD_ASSETS_DIR} ${assets})
  run(${EXE} --validate-assets)
  message("--validate-assets (exit ${rc}):\n${out}")
  if(NOT rc EQUAL 1 OR NOT out MATCHES "${expected}")
    message(FATAL_ERROR "${MODE}: --validate-assets must exit 1 with \"${expected}\"")
  endif()
  return()
endforeach()

# MODE shipped or planted: both checks must pass on the shipped assets and both must fail on the copy.
set(assets ${SOURCE_DIR}/assets)
if(MODE STREQUAL "planted")
  set(assets ${WORK_DIR}/planted-assets)
  file(REMOVE_RECURSE ${assets})
  file(COPY ${SOURCE_DIR}/assets/ DESTINATION ${assets})
  file(MAKE_DIRECTORY ${assets}/Levels)
  file(WRITE ${assets}/Levels/Planted.json
       "{\"name\": \"Planted\", \"children\": [{\"name\": \"Gate\", \"components\": {\"BoxCollider\": {\"siez\": [1, 2, 3]}}}]}\n")
endif()
set(ENV{CD_ASSETS_DIR} ${assets})
run(${EXE} --validate-assets)
set(validate_rc ${rc})
set(validate_out "${out}")
run(${PYTHON} ${SOURCE_DIR}/tools/check-schema ${SOURCE_DIR}/docs/scene-data.schema.json ${assets})
message("--validate-assets (exit ${validate_rc}):\n${validate_out}\nschema (exit ${rc}):\n${out}")
if(MODE STREQUAL "shipped")
  if(NOT validate_rc EQUAL 0 OR NOT rc EQUAL 0)
    message(FATAL_ERROR "the shipped assets must pass both checks")
  endif()
else()
  if(NOT validate_rc EQUAL 1 OR NOT rc EQUAL 1)
    message(FATAL_ERROR "the planted error must fail both checks")
  endif()
  if(NOT validate_out MATCHES "Levels/Planted.json: Planted/Gate: BoxCollider.siez: unknown field")
    message(FATAL_ERROR "--validate-assets must name the file, the object path and the field")
  endif()
  if(NOT out MATCHES "Levels/Planted.json")
    message(FATAL_ERROR "the schema check must name the file")
  endif()
endif()
