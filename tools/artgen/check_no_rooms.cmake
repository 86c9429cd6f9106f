# Runs the generator on a manifest with an object and a sound but no rooms, and fails unless it
# writes them with empty room records.
#   cmake -DARTGEN=... -DARGS=... -DSCRATCH=... -P check_no_rooms.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
list(FIND args "--manifest" at)
if(at GREATER_EQUAL 0)
  math(EXPR value "${at} + 1")
  list(REMOVE_AT args ${at} ${value})
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/manifest.json" "{\"symbols\":[
{\"name\":\"apple_item_1\",\"kind\":\"picture\",\"width\":60,\"height\":60,\"source\":\"items/apple_item_1.png\",\"label\":\"apple\",\"art\":\"item\"},
{\"name\":\"s\",\"kind\":\"sound\",\"source\":\"sounds/s.wav\",\"art\":\"click\",\"seconds\":0.1}]}")
execute_process(COMMAND "${ARTGEN}" --manifest "${SCRATCH}/manifest.json" ${args} --out "${SCRATCH}/out"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
foreach(file items/apple_item_1.png sounds/s.wav rooms/clutter.json rooms/places.json manifest.json)
  if(NOT EXISTS "${SCRATCH}/out/library/${file}")
    list(APPEND missing ${file})
  endif()
endforeach()
if(EXISTS "${SCRATCH}/out/library/rooms/places.json")
  file(READ "${SCRATCH}/out/library/rooms/places.json" places)
endif()
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT rc EQUAL 0 OR missing OR NOT places MATCHES "^{}")
  message(FATAL_ERROR "a manifest without rooms: exit ${rc}, missing [${missing}], places [${places}]: ${err}")
endif()
message(STATUS "a manifest without rooms is written with empty room records")
