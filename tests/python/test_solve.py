"""Batches of goals made by forward kinematics on real arms, solved and checked by forward
kinematics again."""

import json
import math
import subprocess

import numpy as np
import pytest

import linkra
from conftest import KR5, random_poses

TOLERANCE = 1e-4
ANGLE_TOLERANCE = 1e-3


def rotation_angles(a, b):
    """The angle of the turn from each rotation of a to the one of b, (..., 3, 3) each."""
    trace = np.einsum("...ij,...ij->...", a, b)
    return np.arccos(np.clip((trace - 1) / 2, -1, 1))


def assert_within_limits(robot, q):
    lower, upper = robot.limits.T
    assert np.all(q >= lower) and np.all(q <= upper)


def test_pose_goals_are_reached_within_the_limits(arm):
    goals = arm.forward(random_poses(arm, 40))
    result = arm.solve(goals, time_budget=0)

    assert result.q.shape == (40, len(arm.joint_names))
    assert result.reached.dtype == bool and result.reached.all()
    assert_within_limits(arm, result.q)
    reached = arm.forward(result.q)
    distances = np.linalg.norm(reached[..., :3, 3] - goals[..., :3, 3], axis=-1)
    # The solver's own measure is in single precision: a little slack for the double one.
    assert distances.max() <= 1.01 * TOLERANCE
    assert rotation_angles(reached[..., :3, :3], goals[..., :3, :3]).max() <= 1.01 * ANGLE_TOLERANCE
    assert np.all(result.position_error <= TOLERANCE)
    assert np.all(result.orientation_error <= ANGLE_TOLERANCE)
    assert np.all(result.iterations > 0) and np.all(result.restarts >= 0)


def test_position_goals_are_reached_and_have_no_orientation_error(arm):
    goals = arm.forward(random_poses(arm, 40, seed=2))[:, 0, :3, 3]
    result = arm.solve(goals, time_budget=0)

    assert result.reached.all()
    assert_within_limits(arm, result.q)
    tips = arm.forward(result.q)[:, 0, :3, 3]
    assert np.linalg.norm(tips - goals, axis=-1).max() <= 1.01 * TOLERANCE
    assert np.isnan(result.orientation_error).all()


def test_two_tips_reach_their_position_goals_together():
    robot = linkra.load_urdf(KR5, tips=["palm", "forearm"])
    assert robot.tip_names == ["palm", "forearm"]
    poses = random_poses(robot, 20, seed=3)
    goals = robot.forward(poses)[..., :3, 3]
    assert goals.shape == (20, 2, 3)
    result = robot.solve(goals, time_budget=0)

    assert result.reached.all()
    tips = robot.forward(result.q)[..., :3, 3]
    assert np.linalg.norm(tips - goals, axis=-1).max() <= 1.01 * TOLERANCE


def test_two_tips_reach_their_pose_goals_together():
    robot = linkra.load_urdf(KR5, tips=["palm", "forearm"])
    poses = random_poses(robot, 20, seed=4)
    goals = robot.forward(poses)
    assert goals.shape == (20, 2, 4, 4)
    result = robot.solve(goals, time_budget=0)

    assert result.reached.all()
    assert_within_limits(robot, result.q)
    tips = robot.forward(result.q)
    assert np.linalg.norm(tips[..., :3, 3] - goals[..., :3, 3], axis=-1).max() <= 1.01 * TOLERANCE
    assert (result.orientation_error <= 1.01 * ANGLE_TOLERANCE).all()


def test_forward_kinematics_of_a_planar_arm(tmp_path):
    """Two hinges about z, links 1 and 0.5 long, the base turned a quarter about z and raised."""
    urdf = tmp_path / "planar.urdf"
    urdf.write_text("""<robot name="planar">
  <link name="base"/><link name="upper"/><link name="fore"/><link name="hand"/>
  <joint name="shoulder" type="revolute"><parent link="base"/><child link="upper"/>
    <origin xyz="0 0 0.2" rpy="0 0 1.5707963267948966"/><axis xyz="0 0 1"/>
    <limit lower="-3" upper="3" effort="1" velocity="1"/></joint>
  <joint name="elbow" type="continuous"><parent link="upper"/><child link="fore"/>
    <origin xyz="1 0 0"/><axis xyz="0 0 1"/></joint>
  <joint name="wrist" type="fixed"><parent link="fore"/><child link="hand"/>
    <origin xyz="0.5 0 0"/></joint>
</robot>""")
    robot = linkra.load_urdf(urdf)
    assert robot.joint_names == ["shoulder", "elbow"]
    assert robot.tip_names == ["hand"]
    np.testing.assert_array_equal(robot.limits, [[-3, 3], [-np.inf, np.inf]])

    q = np.array([[0.3, -1.1], [0.0, 0.0], [-2.5, 2.0]])
    frames = robot.forward(q)
    assert frames.shape == (3, 1, 4, 4)
    for (a, b), frame in zip(q, frames[:, 0]):
        turn = math.pi / 2 + a + b
        expected = np.array([
            [math.cos(turn), -math.sin(turn), 0, math.cos(math.pi / 2 + a) + 0.5 * math.cos(turn)],
            [math.sin(turn), math.cos(turn), 0, math.sin(math.pi / 2 + a) + 0.5 * math.sin(turn)],
            [0, 0, 1, 0.2],
            [0, 0, 0, 1],
        ])
        np.testing.assert_allclose(frame, expected, atol=1e-5)
    np.testing.assert_array_equal(robot.forward(q[0]), frames[0])
    # Beyond its limit the shoulder stays at it.
    np.testing.assert_allclose(robot.forward([5.0, 0.0]), robot.forward([3.0, 0.0]), atol=1e-6)


def test_one_goal_without_the_batch_axis(kr5):
    goal = kr5.forward(random_poses(kr5, 1, seed=4)[0])
    assert goal.shape == (1, 4, 4)
    for single in (goal[0], goal[0, :3, 3]):
        result = kr5.solve(single, time_budget=0)
        assert result.q.shape == (6,)
        assert result.reached is True
        assert isinstance(result.position_error, float)
        assert isinstance(result.iterations, int)
    # With the tips' axis it is a batch of one.
    assert kr5.solve(goal, time_budget=0).q.shape == (1, 6)


def test_seeds_start_the_search(kr5):
    poses = random_poses(kr5, 10, seed=5)
    goals = kr5.forward(poses)
    # From its own pose every goal is reached at once; from one shared seed too, later.
    result = kr5.solve(goals, poses, time_budget=0)
    assert result.reached.all() and np.all(result.iterations == 0)
    np.testing.assert_allclose(result.q, poses, atol=1e-5)
    shared = kr5.solve(goals, poses[0], time_budget=0)
    assert shared.reached.all() and shared.iterations[0] == 0 and shared.iterations[1:].min() > 0


def test_several_solutions_each_reach_the_goal(kr5):
    goals = kr5.forward(random_poses(kr5, 3, seed=6))
    result = kr5.solve(goals, solve_type="distance", solutions=4, time_budget=0, restarts=200)

    assert isinstance(result.solutions, list) and len(result.solutions) == 3
    for goal, found, chosen in zip(goals, result.solutions, result.q):
        assert found.ndim == 2 and 1 <= len(found) <= 4 and found.shape[1] == 6
        reached = kr5.forward(found)[:, 0, :3, 3]
        assert np.linalg.norm(reached - goal[0, :3, 3], axis=-1).max() <= 1.01 * TOLERANCE
        assert any(np.allclose(solution, chosen) for solution in found)
        for i in range(len(found)):
            for j in range(i):
                assert np.abs(found[i] - found[j]).max() > 0.1
    assert kr5.solve(goals, time_budget=0).solutions is None


def test_answers_are_those_of_ik_solve(kr5, ik_solve):
    """The same goals through ik_solve without a time budget: the same joints, to the digit."""
    goals = kr5.forward(random_poses(kr5, 12, seed=7))[:, 0, :3, 3]
    lines = "".join(" ".join(repr(float(v)) for v in goal) + "\n" for goal in goals)
    output = subprocess.run([ik_solve, KR5, "--tip", "palm", "--time-budget", "0"], input=lines,
                            capture_output=True, text=True, check=True).stdout
    answers = [json.loads(line) for line in output.splitlines()]
    result = kr5.solve(goals, time_budget=0)

    assert [a["status"] == "reached" for a in answers] == list(result.reached)
    np.testing.assert_array_equal([list(a["joints"].values()) for a in answers], result.q)
    assert list(answers[0]["joints"]) == kr5.joint_names
    np.testing.assert_array_equal([a["iterations"] for a in answers], result.iterations)


def test_methods_and_solve_types_are_taken_by_name(kr5):
    goals = kr5.forward(random_poses(kr5, 5, seed=8))[:, 0, :3, 3]
    for method in ("pseudoinverse", "truncated", "dls", "sdls"):
        assert kr5.solve(goals, method=method, time_budget=0).reached.all(), method
    for solve_type in ("distance", "manipulability"):
        result = kr5.solve(goals, solve_type=solve_type, time_budget=0, restarts=20)
        assert result.reached.all(), solve_type
        # These search every restart.
        assert np.all(result.restarts == 20), solve_type
