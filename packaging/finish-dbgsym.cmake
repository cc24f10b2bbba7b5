# Run by CPack after it wrote the packages: CPack's debug symbols package
# lists its files in md5sums under the staging folder's absolute paths and has
# no documents. Rebuilt here as distributions ship one: relative md5sums, the
# symbol files not executable, and its documents those of the program package.
foreach(file ${CPACK_PACKAGE_FILES})
  if(NOT file MATCHES "-dbgsym_.*\\.ddeb$")
    continue()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  set(root "${dir}/_dbgsym_root")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb -R "${file}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE symbols RELATIVE "${root}" "${root}/usr/*")
  set(sums "")
  foreach(symbol ${symbols})
    file(CHMOD "${root}/${symbol}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 "${root}/${symbol}" sum)
    string(APPEND sums "${sum}  ${symbol}\n")
  endforeach()
  file(WRITE "${root}/DEBIAN/md5sums" "${sums}")
  file(MAKE_DIRECTORY "${root}/usr/share/doc")
  file(CREATE_LINK quorrel "${root}/usr/share/doc/quorrel-dbgsym" SYMBOLIC)
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${file}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
