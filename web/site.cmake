# Lays out the site in SITE: the page, its scripts and styles, xterm.js
# with its licence, the suite's own licence, and the four programs; then
# the service worker, whose store is named after the hash of everything it
# keeps, so that a changed site replaces the old store.
set(programs hopweight ibucalc fgcalc abvcalc)
set(page index.html manifest.webmanifest icon.svg)

# Joined, so that the first prompt waits for fewer requests: the page's
# script with the line discipline, and xterm.js's style with the page's.
function(join target)
	set(text "")
	foreach(part ${ARGN})
		file(READ ${part} content)
		string(APPEND text "${content}\n")
	endforeach()
	# Written as read: no @VARIABLE@ in a script is any business of ours.
	file(WRITE ${SITE}/${target} "${text}")
endfunction()

file(MAKE_DIRECTORY ${SITE})
foreach(file ${page})
	file(COPY_FILE ${SOURCE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
join(page.js ${SOURCE}/page.js ${SOURCE}/platform.js)
join(style.css ${XTERM}/css/xterm.css ${SOURCE}/style.css)
file(COPY_FILE ${XTERM}/lib/xterm.js ${SITE}/xterm.js ONLY_IF_DIFFERENT)
file(COPY_FILE ${XTERM}/LICENSE ${SITE}/xterm-LICENSE.txt ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/../LICENSE ${SITE}/LICENSE.txt ONLY_IF_DIFFERENT)
set(kept ${page} page.js style.css xterm.js xterm-LICENSE.txt LICENSE.txt)
foreach(program ${programs})
	foreach(part js wasm)
		file(COPY_FILE ${PROGRAMS}/${program}.${part}
			${SITE}/${program}.${part} ONLY_IF_DIFFERENT)
		list(APPEND kept ${program}.${part})
	endforeach()
endforeach()

set(hashes "")
set(files "'./'")
foreach(file ${kept})
	file(SHA256 ${SITE}/${file} hash)
	string(APPEND hashes ${hash})
	string(APPEND files ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${files})
configure_file(${SOURCE}/service-worker.js.in ${SITE}/service-worker.js
	@ONLY)
