# Writes the page's service worker from web/sw.js, naming the files it keeps for playing
# offline and a cache version made from their contents, so every build that changes any of
# them gets a cache of its own and the old one is dropped.
#   cmake -DSITE=DIR -DTEMPLATE=web/sw.js -DFILES="a;b;..." -P web_service_worker.cmake
# The version is the first 16 hex digits of the SHA-256 of the lines "NAME SHA256\n", one per
# file in the order given (web/test/phone_page.mjs checks it the same way).
set(listing "")
set(names "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND listing "${name} ${digest}\n")
  list(APPEND names "\"${name}\"")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN names ", " names)
file(READ "${TEMPLATE}" text)
string(REPLACE "@CACHE_VERSION@" "${version}" text "${text}")
string(REPLACE "@CACHE_FILES@" "${names}" text "${text}")
file(WRITE "${SITE}/sw.js.new" "${text}")
file(RENAME "${SITE}/sw.js.new" "${SITE}/sw.js")
