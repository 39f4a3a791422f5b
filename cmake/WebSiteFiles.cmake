# Run as a script (cmake -P) once the browser build's site is complete: writes its service
# worker with the list of the site's files and a version made from their contents.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P WebSiteFiles.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(listed "'./'")
set(contents "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
    string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 ZARNELO_SITE_VERSION)
set(ZARNELO_SITE_FILES "${listed}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
