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
	bool any = false;
	for (std::size_t kind = 1; kind < counts.size(); ++kind)
		any = any || counts[kind] != 0;
	if (!any)
		return;
	py::dict failures;
	for (std::size_t kind = 1; kind < counts.size(); ++kind)
		if (counts[kind] != 0)
			failures[py::int_(kind)] = counts[kind];
	py::module_::import("quillbarrow._errors")
		.attr("report")(function, failures, statuses.size());
}

// Runs model over every row of a batch: N inputs, M outputs.
template <std::size_t N, std::size_t M, typename Model>
py::tuple batch(const char *function, const std::array<py::object, N> &args,
		bool with_statuses, Model model)
{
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
			int code = model(in, out, row);
			status[row] = static_cast<std::uint8_t>(code);
			if (code != QB_OK)
				for (float *column : out)
					column[row] = std::numeric_limits<
						float>::quiet_NaN();
		}
	}
	report_failures(function, statuses);
	py::tuple result(M + (with_statuses ? 1 : 0));
	for (std::size_t i = 0; i < M; ++i)
		result[i] = outputs[i];
	if (with_statuses)
		result[M] = statuses;
	return result;
}

template <std::size_t N> bool any_batch(const std::array<py::object, N> &args)
{
	for (const py::object &argument : args)
		if (is_batch(argument))
			return true;
	return false;
}

py::object alcohol(py::object starting_gravity, py::object final_gravity,
		   bool statuses)
{
	std::array<py::object, 2> args{starting_gravity, final_gravity};
	if (any_batch(args))
		return batch<2, 2>("alcohol", args, statuses,
				   [](auto &in, auto &out, py::ssize_t row) {
					   return qb_alcohol(
						   in[0][row], in[1][row],
						   &out[0][row], &out[1][row]);
				   });
	float by_volume = 0, by_weight = 0;
	if (int status =
		    qb_alcohol(scalar(starting_gravity), scalar(final_gravity),
			       &by_volume, &by_weight))
		raise_status(status);
	return py::make_tuple(static_cast<double>(by_volume),
			      static_cast<double>(by_weight));
}

py::object final_gravity(py::object starting_gravity,
			 py::object desired_by_volume, bool statuses)
{
	std::array<py::object, 2> args{starting_gravity, desired_by_volume};
	if (any_batch(args)) {
		py::tuple result = batch<2, 1>(
			"final_gravity", args, statuses,
			[](auto &in, auto &out, py::ssize_t row) {
				return qb_final_gravity(in[0][row], in[1][row],
							&out[0][row]);
			});
		return statuses ? py::object(result) : result[0];
	}
	float gravity = 0;
	if (int status = qb_final_gravity(scalar(starting_gravity),
					  scalar(desired_by_volume), &gravity))
		raise_status(status);
	return py::float_(static_cast<double>(gravity));
}

py::object bitterness(py::object gallons, py::object ounces, py::object alpha,
		      py::object boil_minutes, bool statuses)
{
	std::array<py::object, 4> args{gallons, ounces, alpha, boil_minutes};
	if (any_batch(args)) {
		py::tuple result = batch<4, 1>(
			"bitterness", args, statuses,
			[](auto &in, auto &out, py::ssize_t row) {
				return qb_bitterness(in[0][row], in[1][row],
						     in[2][row], in[3][row],
						     &out[0][row]);
			});
		return statuses ? py::object(result) : result[0];
	}
	float ibu = 0;
	if (int status =
		    qb_bitterness(scalar(gallons), scalar(ounces),
				  scalar(alpha), scalar(boil_minutes), &ibu))
		raise_status(status);
	return py::float_(static_cast<double>(ibu));
}

py::object hop_weight(py::object ibu, py::object gallons, py::object alpha,
		      py::object boil_minutes, bool statuses)
{
	std::array<py::object, 4> args{ibu, gallons, alpha, boil_minutes};
	if (any_batch(args)) {
		py::tuple result = batch<4, 1>(
			"hop_weight", args, statuses,
			[](auto &in, auto &out, py::ssize_t row) {
				return qb_hop_weight(in[0][row], in[1][row],
						     in[2][row], in[3][row],
						     &out[0][row]);
			});
		return statuses ? py::object(result) : result[0];
	}
	float ounces = 0;
	if (int status =
		    qb_hop_weight(scalar(ibu), scalar(gallons), scalar(alpha),
				  scalar(boil_minutes), &ounces))
		raise_status(status);
	return py::float_(static_cast<double>(ounces));
}

// Text is read as its UTF-8 bytes; the reader takes only ASCII (white
// space and the number), so what it counts is characters of a str too.
py::tuple read_number(py::object text)
{
	std::string bytes;
	if (PyUnicode_Check(text.ptr()))
		bytes = text.cast<std::string>();
	else if (PyBytes_Check(text.ptr()) || PyByteArray_Check(text.ptr()))
		bytes = py::bytes(text).cast<std::string>();
	else
		throw py::type_error("read_number takes a str or bytes");
	float value = 0;
	std::size_t taken = 0;
	if (int status =
		    qb_read_number(bytes.data(), bytes.size(), &value, &taken))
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
	module.def("alcohol", &alcohol,
		   "Percent alcohol (by_volume, by_weight) from two specific "
		   "gravities, as abvcalc works it out.",
		   arg("starting_gravity"), arg("final_gravity"), py::kw_only(),
		   arg("statuses") = false);
	module.def("final_gravity", &final_gravity,
		   "The final gravity at which a beer of starting_gravity has "
		   "desired_by_volume percent alcohol, as fgcalc works it out.",
		   arg("starting_gravity"), arg("desired_by_volume"),
		   py::kw_only(), arg("statuses") = false);
	module.def("bitterness", &bitterness,
		   "The bitterness in IBU of ounces of hops of alpha percent "
		   "acid boiled boil_minutes (15, 30, 45 or 60) in gallons of "
		   "wort, as ibucalc works it out.",
		   arg("gallons"), arg("ounces"), arg("alpha"),
		   arg("boil_minutes"), py::kw_only(), arg("statuses") = false);
	module.def("hop_weight", &hop_weight,
		   "The ounces of hops of alpha percent acid, boiled "
		   "boil_minutes (15, 30, 45 or 60) in gallons of wort, that "
		   "give ibu of bitterness, as hopweight works it out.",
		   arg("ibu"), arg("gallons"), arg("alpha"),
		   arg("boil_minutes"), py::kw_only(), arg("statuses") = false);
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
