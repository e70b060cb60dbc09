# Copies SRC to DST unless DST exists already (a user's own data-link file is never overwritten).
if(NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
