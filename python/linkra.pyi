"""Inverse kinematics of URDF robots, whole batches of goals at once."""

import os
from typing import List, Optional, Sequence, Union

import numpy as np
import numpy.typing as npt

_Array = npt.ArrayLike

class UrdfError(ValueError):
    """A URDF file that cannot be loaded: the message names the file, the joint or link and the
    reason."""

class Result:
    """The answers of Robot.solve: arrays with the goals' axis first, or without it for one
    goal."""

    @property
    def q(self) -> npt.NDArray[np.float64]: ...
    @property
    def reached(self) -> Union[npt.NDArray[np.bool_], bool]: ...
    @property
    def position_error(self) -> Union[npt.NDArray[np.float64], float]: ...
    @property
    def orientation_error(self) -> Union[npt.NDArray[np.float64], float]: ...
    @property
    def iterations(self) -> Union[npt.NDArray[np.int64], int]: ...
    @property
    def restarts(self) -> Union[npt.NDArray[np.int64], int]: ...
    @property
    def solutions(
        self,
    ) -> Union[None, npt.NDArray[np.float64], List[npt.NDArray[np.float64]]]: ...

class Robot:
    """A robot read from a URDF file (see load_urdf). Pickles by its URDF text and tips."""

    @property
    def name(self) -> str: ...
    @property
    def joint_names(self) -> List[str]: ...
    @property
    def tip_names(self) -> List[str]: ...
    @property
    def limits(self) -> npt.NDArray[np.float64]: ...
    def forward(self, q: _Array) -> npt.NDArray[np.float64]: ...
    def solve(
        self,
        goals: _Array,
        seeds: Optional[_Array] = None,
        *,
        method: str = "dls",
        tolerance: float = 1e-4,
        angle_tolerance: float = 1e-3,
        time_budget: float = 0.005,
        iterations: int = 15,
        restarts: int = 1000,
        solve_type: str = "speed",
        solutions: int = 1,
        threads: Optional[int] = None,
    ) -> Result: ...

def load_urdf(
    path: Union[str, os.PathLike[str]], tips: Union[None, str, Sequence[str]] = None
) -> Robot: ...
