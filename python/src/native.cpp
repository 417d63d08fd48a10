// The Python face of the C library: each model takes numbers and returns
// floats, or takes arrays and returns arrays with one status a row.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <quillbarrow.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The exception a status raises: the programs' faults as Python names
// them, every refusal as a bad value. The instance carries the C status.
[[noreturn]] void raise_status(int status)
{
	PyObject *type = PyExc_ValueError;
	if (status == QB_DOMAIN)
		type = PyExc_FloatingPointError;
	else if (status == QB_DIVIDE_BY_ZERO)
		type = PyExc_ZeroDivisionError;
	else if (status == QB_OVERFLOW)
		type = PyExc_OverflowError;
	py::object error = py::reinterpret_steal<py::object>(
		PyObject_CallFunction(type, "s", qb_status_text(status)));
	if (!error)
		throw py::error_already_set();
	error.attr("code") = status;
	PyErr_SetObject(type, error.ptr());
	throw py::error_already_set();
}

// A double rounded to the nearest float, as an entry is stored: beyond
// the midpoint above the largest float it is infinite, which the library
// refuses as out of range, rather than a conversion C++ leaves undefined.
float nearest_float(double value)
{
	constexpr double overflow_midpoint = 0x1.ffffffp127;
	if (std::fabs(value) >= overflow_midpoint)
		return std::copysign(std::numeric_limits<float>::infinity(),
				     value);
	return static_cast<float>(value);
}

// A Python number (int, float, or anything with __float__) as a float;
// nothing for an array, a list or a tuple, which make a batch.
bool is_batch(py::handle argument)
{
	if (PyFloat_Check(argument.ptr()) || PyLong_Check(argument.ptr()))
		return false;
	return py::isinstance<py::array>(argument) ||
	       PyList_Check(argument.ptr()) || PyTuple_Check(argument.ptr());
}

float scalar(py::handle argument)
{
	PyObject *object = argument.ptr();
	if (PyFloat_Check(object))
		return nearest_float(PyFloat_AS_DOUBLE(object));
	double value = PyFloat_AsDouble(object);
	if (value == -1.0 && PyErr_Occurred()) {
		// An int too large for a double is as out of range as one
		// too large for a float.
		if (PyLong_Check(object) &&
		    PyErr_ExceptionMatches(PyExc_OverflowError)) {
			PyErr_Clear();
			py::int_ zero(0);
			bool negative = PyObject_RichCompareBool(
						object, zero.ptr(), Py_LT) == 1;
			return nearest_float(negative ? -HUGE_VAL : HUGE_VAL);
		}
		throw py::error_already_set();
	}
	return nearest_float(value);
}

using FloatArray = py::array_t<float, py::array::c_style>;
using StatusArray = py::array_t<std::uint8_t, py::array::c_style>;

// The arguments of a batch as float32 arrays of one broadcast shape, each
// row contiguous.
template <std::size_t N>
std::array<FloatArray, N> broadcast(const std::array<py::object, N> &arguments)
{
	py::module_ numpy = py::module_::import("numpy");
	py::tuple converted(N);
	for (std::size_t i = 0; i < N; ++i)
		converted[i] = numpy.attr("asarray")(arguments[i],
						     numpy.attr("float32"));
	py::list views = numpy.attr("broadcast_arrays")(*converted);
	std::array<FloatArray, N> arrays;
	for (std::size_t i = 0; i < N; ++i)
		arrays[i] = FloatArray::ensure(
			numpy.attr("ascontiguousarray")(views[i]));
	return arrays;
}

std::vector<py::ssize_t> shape_of(const py::array &array)
{
	return {array.shape(), array.shape() + array.ndim()};
}

// A failed row's outputs are NaN; the failures are then reported as
// numpy reports its own floating-point errors (numpy.errstate decides
// whether they warn, raise or pass), by the package's Python half.
void report_failures(const char *function, const StatusArray &statuses)
{
	std::array<py::ssize_t, 8> counts{};
	const std::uint8_t *status = statuses.data();
	for (py::ssize_t row = 0; row < statuses.size(); ++row)
		++counts[status[row] < counts.size() ? status[row] : 0];
	py::dict failures;
	for (std::size_t kind = 1; kind < counts.size(); ++kind)
		if (counts[kind] != 0)
			failures[py::int_(kind)] = counts[kind];
	if (failures.empty())
		return;
	py::module_::import("quillbarrow._errors")
		.attr("report")(function, failures, statuses.size());
}

// The four models: their names, their parameters as C names them, how
// many results they give, and the one call each makes.
struct Alcohol {
	static constexpr const char *name = "alcohol";
	static constexpr std::array<const char *, 2> parameters{
		"starting_gravity", "final_gravity"};
	static constexpr std::size_t results = 2;
	static int call(const float *in, float *out)
	{
		return qb_alcohol(in[0], in[1], &out[0], &out[1]);
	}
};

struct FinalGravity {
	static constexpr const char *name = "final_gravity";
	static constexpr std::array<const char *, 2> parameters{
		"starting_gravity", "desired_by_volume"};
	static constexpr std::size_t results = 1;
	static int call(const float *in, float *out)
	{
		return qb_final_gravity(in[0], in[1], &out[0]);
	}
};

struct Bitterness {
	static constexpr const char *name = "bitterness";
	static constexpr std::array<const char *, 4> parameters{
		"gallons", "ounces", "alpha", "boil_minutes"};
	static constexpr std::size_t results = 1;
	static int call(const float *in, float *out)
	{
		return qb_bitterness(in[0], in[1], in[2], in[3], &out[0]);
	}
};

struct HopWeight {
	static constexpr const char *name = "hop_weight";
	static constexpr std::array<const char *, 4> parameters{
		"ibu", "gallons", "alpha", "boil_minutes"};
	static constexpr std::size_t results = 1;
	static int call(const float *in, float *out)
	{
		return qb_hop_weight(in[0], in[1], in[2], in[3], &out[0]);
	}
};

// Runs a model over every row of a batch: one array a result, and the
// statuses after them when asked for; a single result stands alone.
template <typename Model>
py::object batch(const std::array<py::object, Model::parameters.size()> &args,
		 bool with_statuses)
{
	constexpr std::size_t N = Model::parameters.size(), M = Model::results;
	std::array<FloatArray, N> inputs = broadcast(args);
	std::vector<py::ssize_t> shape = shape_of(inputs[0]);
	std::array<FloatArray, M> outputs;
	for (auto &output : outputs)
		output = FloatArray(shape);
	StatusArray statuses(shape);
	py::ssize_t rows = inputs[0].size();
	std::array<const float *, N> in;
	for (std::size_t i = 0; i < N; ++i)
		in[i] = inputs[i].data();
	std::array<float *, M> out;
	for (std::size_t i = 0; i < M; ++i)
		out[i] = outputs[i].mutable_data();
	std::uint8_t *status = statuses.mutable_data();
	{
		py::gil_scoped_release unlocked;
		for (py::ssize_t row = 0; row < rows; ++row) {
			float entries[N], results[M];
			for (std::size_t i = 0; i < N; ++i)
				entries[i] = in[i][row];
			int code = Model::call(entries, results);
			status[row] = static_cast<std::uint8_t>(code);
			for (std::size_t i = 0; i < M; ++i)
				out[i][row] =
					code == QB_OK
						? results[i]
						: std::numeric_limits<
							  float>::quiet_NaN();
		}
	}
	report_failures(Model::name, statuses);
	if (M == 1 && !with_statuses)
		return std::move(outputs[0]);
	py::tuple result(M + (with_statuses ? 1 : 0));
	for (std::size_t i = 0; i < M; ++i)
		result[i] = outputs[i];
	if (with_statuses)
		result[M] = statuses;
	return std::move(result);
}

// The arguments of a call by position or by name, as Python hands them to
// a fast call; false with a TypeError set when they do not fit.
template <std::size_t N>
bool parse(const char *function, const std::array<const char *, N> &names,
	   PyObject *const *args, Py_ssize_t count, PyObject *keywords,
	   std::array<PyObject *, N> &values, bool &statuses)
{
	if (count > static_cast<Py_ssize_t>(N)) {
		PyErr_Format(PyExc_TypeError,
			     "%s() takes %zu positional arguments but %zd "
			     "were given",
			     function, N, count);
		return false;
	}
	for (Py_ssize_t i = 0; i < count; ++i)
		values[static_cast<std::size_t>(i)] = args[i];
	Py_ssize_t named = keywords ? PyTuple_GET_SIZE(keywords) : 0;
	for (Py_ssize_t k = 0; k < named; ++k) {
		PyObject *name = PyTuple_GET_ITEM(keywords, k);
		PyObject *value = args[count + k];
		if (PyUnicode_CompareWithASCIIString(name, "statuses") == 0) {
			int truth = PyObject_IsTrue(value);
			if (truth < 0)
				return false;
			statuses = truth != 0;
			continue;
		}
		std::size_t i = 0;
		while (i < N &&
		       PyUnicode_CompareWithASCIIString(name, names[i]) != 0)
			++i;
		if (i == N) {
			PyErr_Format(PyExc_TypeError,
				     "%s() got an unexpected keyword argument "
				     "'%U'",
				     function, name);
			return false;
		}
		if (values[i]) {
			PyErr_Format(PyExc_TypeError,
				     "%s() got multiple values for argument "
				     "'%s'",
				     function, names[i]);
			return false;
		}
		values[i] = value;
	}
	for (std::size_t i = 0; i < N; ++i)
		if (!values[i]) {
			PyErr_Format(PyExc_TypeError,
				     "%s() missing required argument '%s'",
				     function, names[i]);
			return false;
		}
	return true;
}

// A model as Python calls it, through the interpreter's fast call: plain
// numbers take no detour through pybind11's overloads, as a million calls
// one at a time would feel.
template <typename Model>
PyObject *model_call(PyObject *, PyObject *const *args, Py_ssize_t count,
		     PyObject *keywords)
{
	constexpr std::size_t N = Model::parameters.size(), M = Model::results;
	try {
		std::array<PyObject *, N> values{};
		bool statuses = false;
		if (!parse(Model::name, Model::parameters, args, count,
			   keywords, values, statuses))
			return nullptr;
		bool rows = false;
		for (PyObject *value : values)
			rows = rows || is_batch(value);
		if (rows) {
			std::array<py::object, N> arrays;
			for (std::size_t i = 0; i < N; ++i)
				arrays[i] = py::reinterpret_borrow<py::object>(
					values[i]);
			return batch<Model>(arrays, statuses).release().ptr();
		}
		float entries[N], results[M];
		for (std::size_t i = 0; i < N; ++i)
			entries[i] = scalar(values[i]);
		if (int status = Model::call(entries, results))
			raise_status(status);
		if (M == 1)
			return PyFloat_FromDouble(
				static_cast<double>(results[0]));
		py::tuple pair(M);
		for (std::size_t i = 0; i < M; ++i)
			pair[i] = py::float_(static_cast<double>(results[i]));
		return pair.release().ptr();
	} catch (py::error_already_set &error) {
		error.restore();
	} catch (py::builtin_exception &error) {
		error.set_error();
	} catch (const std::exception &error) {
		PyErr_SetString(PyExc_RuntimeError, error.what());
	}
	return nullptr;
}

template <typename Model> void define(py::module_ &module, PyMethodDef &method)
{
	method.ml_name = Model::name;
	method.ml_meth = reinterpret_cast<PyCFunction>(
		reinterpret_cast<void (*)()>(&model_call<Model>));
	method.ml_flags = METH_FASTCALL | METH_KEYWORDS;
	py::object function =
		py::reinterpret_steal<py::object>(PyCFunction_NewEx(
			&method, module.ptr(), module.attr("__name__").ptr()));
	if (!function)
		throw py::error_already_set();
	module.attr(Model::name) = function;
}

// Text is read as its UTF-8 bytes; the reader takes only ASCII (white
// space and the number), so what it counts is characters of a str too.
py::tuple read_number(py::object text)
{
	PyObject *object = text.ptr();
	const char *bytes = nullptr;
	Py_ssize_t length = 0;
	if (PyUnicode_Check(object)) {
		// A lone surrogate has no UTF-8: UnicodeEncodeError.
		bytes = PyUnicode_AsUTF8AndSize(object, &length);
		if (!bytes)
			throw py::error_already_set();
	} else if (PyBytes_Check(object)) {
		bytes = PyBytes_AS_STRING(object);
		length = PyBytes_GET_SIZE(object);
	} else if (PyByteArray_Check(object)) {
		bytes = PyByteArray_AS_STRING(object);
		length = PyByteArray_GET_SIZE(object);
	} else {
		throw py::type_error(
			"read_number takes a str, bytes or bytearray");
	}
	float value = 0;
	std::size_t taken = 0;
	if (int status = qb_read_number(bytes, static_cast<std::size_t>(length),
					&value, &taken))
		raise_status(status);
	return py::make_tuple(static_cast<double>(value), taken);
}

std::string format(py::object value, int decimals)
{
	char text[64];
	int length = qb_format(scalar(value), decimals, text, sizeof text);
	if (length < 0)
		raise_status(-length);
	return {text, static_cast<std::size_t>(length)};
}

}  // namespace

PYBIND11_MODULE(_native, module)
{
	using py::arg;
	module.doc() = "The C library's calls; the package's own module "
		       "documents them.";
	// The docstrings begin with the signatures, which inspect reads.
	static PyMethodDef models[4] = {};
	models[0].ml_doc =
		"alcohol($module, /, starting_gravity, final_gravity, *, "
		"statuses=False)\n--\n\n"
		"Percent alcohol (by_volume, by_weight) from two specific "
		"gravities, as abvcalc works it out.";
	models[1].ml_doc =
		"final_gravity($module, /, starting_gravity, "
		"desired_by_volume, "
		"*, statuses=False)\n--\n\n"
		"The final gravity at which a beer of starting_gravity holds "
		"desired_by_volume percent alcohol, as fgcalc works it out.";
	models[2].ml_doc =
		"bitterness($module, /, gallons, ounces, alpha, boil_minutes, "
		"*, "
		"statuses=False)\n--\n\n"
		"The bitterness in IBU of ounces of hops of alpha percent acid "
		"boiled boil_minutes (15, 30, 45 or 60) in gallons of wort, as "
		"ibucalc works it out.";
	models[3].ml_doc =
		"hop_weight($module, /, ibu, gallons, alpha, boil_minutes, *, "
		"statuses=False)\n--\n\n"
		"The ounces of hops of alpha percent acid, boiled boil_minutes "
		"(15, 30, 45 or 60) in gallons of wort, that give ibu of "
		"bitterness, as hopweight works it out.";
	define<Alcohol>(module, models[0]);
	define<FinalGravity>(module, models[1]);
	define<Bitterness>(module, models[2]);
	define<HopWeight>(module, models[3]);
	module.def("read_number", &read_number,
		   "Reads an entry as the programs do: (value, taken), taken "
		   "counting every character consumed, the white space before "
		   "the number included. ValueError when the text begins with "
		   "no number, or with one beyond single precision.",
		   arg("text"));
	module.def("format", &format,
		   "The value's digits with decimals (0 to 9) after the point, "
		   "as the programs print them.",
		   arg("value"), arg("decimals"));
	module.def("status_text", &qb_status_text,
		   "The words of a status: a fault's or a refusal's.",
		   arg("status"));
	module.def("library_version", &qb_version, "The C library's version.");
	module.attr("OK") = py::int_(static_cast<int>(QB_OK));
	module.attr("DOMAIN") = py::int_(static_cast<int>(QB_DOMAIN));
	module.attr("DIVIDE_BY_ZERO") =
		py::int_(static_cast<int>(QB_DIVIDE_BY_ZERO));
	module.attr("OVERFLOW") = py::int_(static_cast<int>(QB_OVERFLOW));
	module.attr("BOIL_TIME") = py::int_(static_cast<int>(QB_BOIL_TIME));
	module.attr("NOT_A_NUMBER") =
		py::int_(static_cast<int>(QB_NOT_A_NUMBER));
	module.attr("OUT_OF_RANGE") =
		py::int_(static_cast<int>(QB_OUT_OF_RANGE));
	module.attr("BAD_ARGUMENT") =
		py::int_(static_cast<int>(QB_BAD_ARGUMENT));
}
