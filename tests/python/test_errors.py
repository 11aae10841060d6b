"""What the module refuses, and how: files that cannot be loaded, arrays of the wrong shape,
settings out of range, goals that are not numbers."""

import subprocess

import numpy as np
import pytest

import linkra
from conftest import KR5, random_poses

FOLDER = "/"


@pytest.mark.parametrize("path, tips", [
    ("/no/such/robot.urdf", None),
    (FOLDER, None),
    (KR5, "no_such_link"),
    (KR5, ["palm", "forearm", "base_link"]),
    (KR5, "base_link"),
    (__file__, None),
])
def test_a_file_that_cannot_be_loaded_raises_ik_solves_message(ik_solve, path, tips):
    arguments = [ik_solve, path]
    for tip in [tips] if isinstance(tips, str) else tips or []:
        arguments += ["--tip", tip]
    refused = subprocess.run(arguments, input="", capture_output=True, text=True)
    assert refused.returncode == 1
    expected = refused.stderr.removeprefix("ik_solve: ").rstrip("\n")

    with pytest.raises(linkra.UrdfError) as raised:
        linkra.load_urdf(path, tips=tips)
    assert str(raised.value) == expected
    assert isinstance(raised.value, ValueError)
    assert "\n" not in expected


@pytest.mark.parametrize("goals, expected", [
    (np.zeros((5, 2)), "goals of shape (5, 2) for a robot of 1 tip: expected (N, 4, 4)"),
    (np.zeros((5, 2, 3)), "goals of shape (5, 2, 3) for a robot of 1 tip"),
    (np.zeros((2, 2, 1, 3)), "goals of shape (2, 2, 1, 3)"),
    (np.zeros(4), "goals of shape (4,)"),
    (np.float64(1.0), "goals of shape ()"),
])
def test_goals_of_the_wrong_shape_name_the_shapes_expected(kr5, goals, expected):
    with pytest.raises(ValueError, match=expected.replace("(", r"\(").replace(")", r"\)")):
        kr5.solve(goals)


def test_the_shapes_expected_for_two_tips():
    robot = linkra.load_urdf(KR5, tips=["palm", "forearm"])
    with pytest.raises(ValueError, match=r"expected \(N, 2, 4, 4\) or \(2, 4, 4\) for pose goals, "
                                         r"\(N, 2, 3\) or \(2, 3\) for position goals"):
        robot.solve(np.zeros((7, 3)))


@pytest.mark.parametrize("call, expected", [
    (lambda r: r.solve(np.zeros((4, 3)), np.zeros(5)),
     r"seeds of shape \(5,\) for 4 goals of a robot of 6 movable joints: expected \(6,\) or \(4, 6\)"),
    (lambda r: r.solve(np.zeros((4, 3)), np.zeros((3, 6))), r"seeds of shape \(3, 6\)"),
    (lambda r: r.solve(np.zeros(3), np.zeros((1, 6))),
     r"for one goal of a robot of 6 movable joints: expected \(6,\)$"),
    (lambda r: r.solve(np.zeros(3), [0, 0, 0, 0, 0, 9.0]),
     r"seed 0: value 9.0 for joint 'wrist_roll' is not within its limits"),
    (lambda r: r.solve(np.zeros((2, 3)), [[0] * 6, [0, np.nan, 0, 0, 0, 0]]),
     r"seed 1: value nan for joint 'shoulder_pitch'"),
    (lambda r: r.forward(np.zeros(5)),
     r"q of shape \(5,\) for a robot of 6 movable joints: expected \(6,\) or \(N, 6\)"),
    (lambda r: r.forward(np.zeros((2, 2, 6))), r"q of shape \(2, 2, 6\)"),
    (lambda r: r.solve(np.zeros(3), method="newton"), "method must be one of"),
    (lambda r: r.solve(np.zeros(3), solve_type="fast"), "solve_type must be one of"),
    (lambda r: r.solve(np.zeros(3), tolerance=0), "tolerance and angle_tolerance"),
    (lambda r: r.solve(np.zeros(3), angle_tolerance=np.nan), "tolerance and angle_tolerance"),
    (lambda r: r.solve(np.zeros(3), time_budget=-1), "time_budget"),
    (lambda r: r.solve(np.zeros(3), restarts=-1), "restarts at least 0"),
    (lambda r: r.solve(np.zeros(3), solutions=0), "solutions must be from 1"),
    (lambda r: r.solve(np.zeros(3), threads=0), "threads must be at least 1"),
    (lambda r: r.solve(np.diag([1.0, 2.0, 1.0, 1.0])), "goal 0, tip 0: a pose goal must be a rigid"),
])
def test_bad_arguments_raise_value_errors(kr5, call, expected):
    with pytest.raises(ValueError, match=expected):
        call(kr5)


def test_values_that_are_not_numbers_raise_type_errors(kr5):
    with pytest.raises(TypeError, match="goals must be an array of numbers"):
        kr5.solve([["a", "b", "c"]])


def test_goals_that_are_not_finite_are_not_reached_and_the_others_are(kr5):
    poses = random_poses(kr5, 6, seed=9)
    goals = kr5.forward(poses)
    goals[1, 0, 0, 3] = np.nan
    goals[3, 0, 2, 3] = np.inf
    goals[4, 0, 1, 3] = 1e39  # beyond single precision
    result = kr5.solve(goals, poses[0], time_budget=0)

    unsolved = [1, 3, 4]
    assert list(np.flatnonzero(~result.reached)) == unsolved
    np.testing.assert_array_equal(result.q[unsolved], np.tile(poses[0], (3, 1)))
    assert np.isnan(result.position_error[unsolved]).all()
    assert np.all(result.iterations[unsolved] == 0)
    assert np.isfinite(result.position_error[[0, 2, 5]]).all()
    # A NaN rotation is not refused as a rigid transform: it is a goal not reached.
    goals[2, 0, 0, 0] = np.nan
    assert not kr5.solve(goals[2], time_budget=0).reached
