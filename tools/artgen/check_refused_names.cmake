# Runs the generator on manifests whose names leave the library folder (an absolute or ".." name
# to write to, an absolute or ".." font file to copy from) and fails unless each run is refused
# and nothing is written, inside the output folder or beside it.
#   cmake -DARTGEN=... -DARGS=... -DSCRATCH=... -P check_refused_names.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
# The manifest is the test's own.
list(FIND args "--manifest" at)
if(at GREATER_EQUAL 0)
  math(EXPR value "${at} + 1")
  list(REMOVE_AT args ${at} ${value})
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/out")
file(WRITE "${SCRATCH}/font.ttf" "not really a font")
set(cases
  "sound source absolute|{\"name\":\"s\",\"kind\":\"sound\",\"source\":\"${SCRATCH}/escaped.wav\",\"art\":\"click\",\"seconds\":0.1}"
  "sound source up and out|{\"name\":\"s\",\"kind\":\"sound\",\"source\":\"../../escaped.wav\",\"art\":\"click\",\"seconds\":0.1}"
  "picture source up and out|{\"name\":\"p\",\"kind\":\"picture\",\"source\":\"ui/../../../escaped.png\",\"width\":4,\"height\":4,\"art\":\"plain\"}"
  "font source up and out|{\"name\":\"f\",\"kind\":\"font\",\"source\":\"../../escaped.ttf\",\"from\":\"truetype/liberation2/LiberationSerif-Regular.ttf\"}"
  "font from absolute|{\"name\":\"f\",\"kind\":\"font\",\"source\":\"fonts/escaped.ttf\",\"from\":\"${SCRATCH}/font.ttf\"}"
  "font from up and out|{\"name\":\"f\",\"kind\":\"font\",\"source\":\"fonts/escaped.ttf\",\"from\":\"../../../../../../../../..${SCRATCH}/font.ttf\"}")
set(failed 0)
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} what)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 symbol)
  file(WRITE "${SCRATCH}/manifest.json" "{\"symbols\":[${symbol}]}")
  execute_process(COMMAND "${ARTGEN}" --manifest "${SCRATCH}/manifest.json" ${args} --out "${SCRATCH}/out"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  file(GLOB_RECURSE written "${SCRATCH}/*escaped*")
  file(GLOB_RECURSE inside RELATIVE "${SCRATCH}/out" "${SCRATCH}/out/*")
  if(rc EQUAL 0 OR NOT err MATCHES "refused" OR written OR inside)
    message(SEND_ERROR "${what}: exit ${rc}, written [${written}] [${inside}]: ${err}")
    math(EXPR failed "${failed} + 1")
  endif()
  file(REMOVE_RECURSE "${SCRATCH}/out")
  if(written)
    file(REMOVE ${written})
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
if(failed GREATER 0)
  message(FATAL_ERROR "${failed} manifests were not refused")
endif()
message(STATUS "every manifest name leaving the library was refused")
