# The calculators of the suite, each with the brewing model it draws on, in
# the order the site's chooser shows them. Everything that names them is
# made from this list: the targets, the install rules, the manual pages,
# the packages, the site and its chooser, the tests and the benchmarks.
set(CALCULATORS)
macro(calculator name model)
	list(APPEND CALCULATORS ${name})
	set(CALCULATOR_MODEL_${name} ${model})
endmacro()

calculator(hopweight hops)
calculator(ibucalc hops)
calculator(fgcalc gravity)
calculator(abvcalc gravity)

# The names with spaces between them, as the shell scripts take them.
list(JOIN CALCULATORS " " CALCULATOR_WORDS)

# One of them, for what needs any one, and the folder they are all built in.
list(GET CALCULATORS 0 ANY_CALCULATOR)
set(CALCULATOR_DIR $<TARGET_FILE_DIR:${ANY_CALCULATOR}>)

# The names for scripts that take a build folder, such as the benchmarks.
file(WRITE ${CMAKE_BINARY_DIR}/calculators "${CALCULATOR_WORDS}\n")
