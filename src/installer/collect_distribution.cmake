cmake_minimum_required(VERSION 3.22)
# Copies the programs and every file of the data folder into DESTINATION, keeping their
# times and permissions; files that are no longer delivered are removed from it.
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB data LIST_DIRECTORIES false ${DATA_DIR}/*)
set(wanted)
foreach(f IN LISTS PROGRAMS data)
  get_filename_component(name ${f} NAME)
  list(APPEND wanted ${name})
endforeach()
file(GLOB present LIST_DIRECTORIES false RELATIVE ${DESTINATION} ${DESTINATION}/*)
foreach(name IN LISTS present)
  if(NOT name IN_LIST wanted AND NOT name STREQUAL "varomik.doc")
    file(REMOVE ${DESTINATION}/${name})
  endif()
endforeach()
file(COPY ${PROGRAMS} ${data} DESTINATION ${DESTINATION})

# The installer copies the documentation with the program; until the data folder has
# one, a short stand-in takes its place.
if(NOT EXISTS ${DATA_DIR}/varomik.doc AND NOT EXISTS ${DESTINATION}/varomik.doc)
  file(WRITE ${DESTINATION}/varomik.doc "Varomik 2.2\r\n\r\nDie Dokumentation liegt noch nicht bei.\r\n")
endif()
