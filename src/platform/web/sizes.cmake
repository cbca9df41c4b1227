# Writes SITE/lanerun.files.json: the size of each file the page downloads, so its progress
# bar can tell how far along it is even when the server compresses what it sends.
set(_json "{")
set(_sep "")
foreach(_f IN ITEMS lanerun.js lanerun.wasm lanerun.data)
  file(SIZE ${SITE}/${_f} _n)
  string(APPEND _json "${_sep}\"${_f}\": ${_n}")
  set(_sep ", ")
endforeach()
string(APPEND _json "}\n")
file(WRITE ${SITE}/lanerun.files.json "${_json}")
