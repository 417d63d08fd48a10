# Lays out the site in SITE: the page, its scripts, styles and font,
# xterm.js with its licence, the suite's own licence and the licences of others'
# code that the programs hold, and the four programs; then the service
# worker, whose store is named after the hash of everything it keeps, so
# that a changed site replaces the old store. CALCULATORS names the
# programs, with spaces between them.
separate_arguments(programs UNIX_COMMAND "${CALCULATORS}")
set(page index.html manifest.webmanifest icon.svg)

# xterm.js's style and the page's, joined so that the first prompt waits
# for one request fewer, without their comments, which are most of their
# bytes (xterm.js's licence goes with the site as a file of its own).
function(join_styles target)
	set(text "")
	foreach(part ${ARGN})
		file(READ ${part} content)
		string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" content
			"${content}")
		string(REGEX REPLACE "\n[ \t\n]*\n" "\n" content "${content}")
		string(APPEND text "${content}\n")
	endforeach()
	file(WRITE ${SITE}/${target} "${text}")
endfunction()

# Each calculator's site.txt: its line in the chooser, then what its
# entries take, said beside its terminal.
# The chooser's names are the list's.
set(CHOOSER_ENTRIES "")
set(units "")
set(names "")
foreach(program ${programs})
	set(about ${PROGRAM_SOURCES}/${program}/site.txt)
	if(NOT EXISTS ${about})
		message(FATAL_ERROR "${program} has no site.txt")
	endif()
	file(STRINGS ${about} lines)
	list(LENGTH lines count)
	if(NOT count EQUAL 2)
		message(FATAL_ERROR "${about}: two lines wanted, ${count} found")
	endif()
	list(GET lines 0 chooser)
	list(GET lines 1 entries)
	string(APPEND CHOOSER_ENTRIES
		"<li><a href=\"?${program}\">${program}</a>: ${chooser}</li>\n")
	string(REPLACE "'" "\\'" entries "${entries}")
	string(APPEND units "${separator}${program}: '${entries}'")
	string(APPEND names "${separator}'${program}'")
	set(separator ", ")
endforeach()
string(REGEX REPLACE "\n$" "" CHOOSER_ENTRIES "${CHOOSER_ENTRIES}")
set(CALCULATOR_UNITS "{${units}}")
set(CALCULATOR_NAMES "[${names}]")

file(MAKE_DIRECTORY ${SITE})
foreach(file ${page})
	if(file STREQUAL index.html)
		configure_file(${SOURCE}/${file} ${SITE}/${file} @ONLY)
	else()
		file(COPY_FILE ${SOURCE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
	endif()
endforeach()
# The page's script with the line discipline, joined and shortened by the
# closure compiler that shortens the programs' glue: half the bytes to
# fetch before the first prompt.
configure_file(${SOURCE}/page.js ${SITE}.page.js @ONLY)
execute_process(COMMAND ${CLOSURE} --compilation_level SIMPLE
	--language_in ECMASCRIPT_2020 --language_out ECMASCRIPT_2020
	--warning_level QUIET --js ${SITE}.page.js --js ${SOURCE}/platform.js
	--js_output_file ${SITE}/page.js
	COMMAND_ERROR_IS_FATAL ANY)
join_styles(style.css ${XTERM}/css/xterm.css ${SOURCE}/style.css)
file(COPY_FILE ${XTERM}/lib/xterm.js ${SITE}/xterm.js ONLY_IF_DIFFERENT)
# xterm.js compiles in part of VS Code's base library, under the MIT
# licence of Microsoft's that its sources' headers state: their notice
# goes with xterm.js's own, under the same permission text.
file(READ ${XTERM}/LICENSE xterm_licence)
file(STRINGS ${XTERM}/src/vs/base/common/event.ts vs_notice LIMIT_COUNT 3
	REGEX "Copyright|Licensed")
list(TRANSFORM vs_notice REPLACE "^[ *]+" "")
list(JOIN vs_notice "\n" vs_notice)
string(FIND "${xterm_licence}" "Permission is hereby granted" permission)
string(SUBSTRING "${xterm_licence}" ${permission} -1 permission)
file(WRITE ${SITE}/xterm-LICENSE.txt "${xterm_licence}\n"
	"xterm.js holds code of VS Code's base library (src/vs/base):\n\n"
	"${vs_notice}\n\n${permission}")
file(COPY_FILE ${SOURCE}/../LICENSE ${SITE}/LICENSE.txt ONLY_IF_DIFFERENT)
file(COPY_FILE ${NOTICES} ${SITE}/THIRD-PARTY.txt ONLY_IF_DIFFERENT)
file(COPY_FILE ${FONT} ${SITE}/mono.woff2 ONLY_IF_DIFFERENT)
set(kept ${page} page.js style.css xterm.js xterm-LICENSE.txt LICENSE.txt
	mono.woff2)
string(REPLACE "," ";" pictures "${PICTURES}")
foreach(picture ${pictures})
	get_filename_component(file ${picture} NAME)
	file(COPY_FILE ${picture} ${SITE}/${file} ONLY_IF_DIFFERENT)
	list(APPEND kept ${file})
endforeach()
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
