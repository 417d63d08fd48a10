# The licence texts of what a build compiles in or links of others' code,
# taken from the copyright files of the Debian packages that provide it.

# Sets variable to the copyright file of the Debian package that holds
# file, under a line that names the package; with PARAGRAPH, only the
# paragraph that starts so.
function(debian_notice variable file)
	cmake_parse_arguments(PARSE_ARGV 2 arg "" "PARAGRAPH" "")
	file(REAL_PATH ${file} file)
	execute_process(COMMAND dpkg-query -S ${file}
		OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
	string(REGEX REPLACE "[:,].*" "" package "${owner}")
	file(READ /usr/share/doc/${package}/copyright text)
	if(arg_PARAGRAPH)
		string(FIND "${text}" "${arg_PARAGRAPH}" start)
		if(start LESS 0)
			message(FATAL_ERROR "${package}: no '${arg_PARAGRAPH}'")
		endif()
		string(SUBSTRING "${text}" ${start} -1 text)
		string(FIND "${text}" "\n\n" end)
		string(SUBSTRING "${text}" 0 ${end} text)
		string(APPEND text "\n")
	endif()
	set(${variable}
		"From the copyright file of Debian's package ${package}:\n\n${text}"
		PARENT_SCOPE)
endfunction()
