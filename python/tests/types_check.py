"""What the stubs promise, checked by mypy --strict."""

import numpy
import numpy.typing

import quillbarrow

by_volume, by_weight = quillbarrow.alcohol(1.05, 1.01)
gravity: float = quillbarrow.final_gravity(starting_gravity=1.05,
                                           desired_by_volume=5)
ibu: float = quillbarrow.bitterness(5, 1, 5, 60)
ounces: float = quillbarrow.hop_weight(20, 5, 5, 60)
rows: numpy.typing.NDArray[numpy.float32] = quillbarrow.bitterness(
    numpy.ones(3), 1, 5, 60)
weights, statuses = quillbarrow.hop_weight([20, 30], 5, 5, 60, statuses=True)
failed: numpy.typing.NDArray[numpy.bool_] = statuses != quillbarrow.OK
value, taken = quillbarrow.read_number(" 1.05")
text: str = quillbarrow.format(value + taken + by_volume + by_weight, 2)
words: str = quillbarrow.status_text(quillbarrow.BOIL_TIME)
