from typing import Literal, Tuple, Union, overload

import numpy
import numpy.typing

__version__: str

OK: int
DOMAIN: int
DIVIDE_BY_ZERO: int
OVERFLOW: int
BOIL_TIME: int
NOT_A_NUMBER: int
OUT_OF_RANGE: int
BAD_ARGUMENT: int

_Number = Union[float, int]
_Rows = numpy.typing.ArrayLike
_Floats = numpy.typing.NDArray[numpy.float32]
_Statuses = numpy.typing.NDArray[numpy.uint8]

@overload
def alcohol(starting_gravity: _Number, final_gravity: _Number) -> Tuple[float, float]: ...  # type: ignore[misc]
@overload
def alcohol(starting_gravity: _Rows, final_gravity: _Rows, *, statuses: Literal[False] = ...) -> Tuple[_Floats, _Floats]: ...
@overload
def alcohol(starting_gravity: _Rows, final_gravity: _Rows, *, statuses: Literal[True]) -> Tuple[_Floats, _Floats, _Statuses]: ...

@overload
def final_gravity(starting_gravity: _Number, desired_by_volume: _Number) -> float: ...  # type: ignore[misc]
@overload
def final_gravity(starting_gravity: _Rows, desired_by_volume: _Rows, *, statuses: Literal[False] = ...) -> _Floats: ...
@overload
def final_gravity(starting_gravity: _Rows, desired_by_volume: _Rows, *, statuses: Literal[True]) -> Tuple[_Floats, _Statuses]: ...

@overload
def bitterness(gallons: _Number, ounces: _Number, alpha: _Number, boil_minutes: _Number) -> float: ...  # type: ignore[misc]
@overload
def bitterness(gallons: _Rows, ounces: _Rows, alpha: _Rows, boil_minutes: _Rows, *, statuses: Literal[False] = ...) -> _Floats: ...
@overload
def bitterness(gallons: _Rows, ounces: _Rows, alpha: _Rows, boil_minutes: _Rows, *, statuses: Literal[True]) -> Tuple[_Floats, _Statuses]: ...

@overload
def hop_weight(ibu: _Number, gallons: _Number, alpha: _Number, boil_minutes: _Number) -> float: ...  # type: ignore[misc]
@overload
def hop_weight(ibu: _Rows, gallons: _Rows, alpha: _Rows, boil_minutes: _Rows, *, statuses: Literal[False] = ...) -> _Floats: ...
@overload
def hop_weight(ibu: _Rows, gallons: _Rows, alpha: _Rows, boil_minutes: _Rows, *, statuses: Literal[True]) -> Tuple[_Floats, _Statuses]: ...

def read_number(text: Union[str, bytes]) -> Tuple[float, int]: ...
def format(value: _Number, decimals: int) -> str: ...
def status_text(status: int) -> str: ...
def library_version() -> str: ...
