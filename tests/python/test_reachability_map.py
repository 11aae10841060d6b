"""The reachability example on a tiny grid, solved by a local Dask cluster of two worker
processes: the map is the one solved in this process chunk by chunk, and it is saved with its
picture."""

import os
import runpy
import types

import numpy as np

import linkra
from conftest import KR5


def load_example():
    # Run from its file, not imported: Dask then sends its functions to the workers by value.
    path = os.path.join(os.environ["IK_EXAMPLES"], "reachability_map.py")
    return types.SimpleNamespace(**runpy.run_path(path, run_name="reachability_map"))


def test_a_tiny_map_on_two_workers(tmp_path, capsys):
    example = load_example()
    output = str(tmp_path / "kr5")
    arguments = [KR5, "--resolution", "0.45", "--orientations", "6", "--chunk", "16",
                 "--time-budget", "0", "--restarts", "5", "--workers", "2", "--output", output]
    assert example.main(arguments) == 0

    saved = np.load(output + ".npz")
    fractions = saved["fractions"]
    assert fractions.ndim == 3 and fractions.min() >= 0 and fractions.max() <= 1
    assert str(saved["robot"]) == "KR5sixxR650WP_description" and str(saved["tip"]) == "palm"
    # Far corners of the box around the reach are out of it; points near the arm are not.
    assert fractions[::fractions.shape[0] - 1, ::fractions.shape[1] - 1,
                     ::fractions.shape[2] - 1].max() == 0
    assert fractions.max() > 0

    # The same chunks solved here, one after another: the workers' answers are these.
    robot = linkra.load_urdf(KR5)
    points, origin = example.grid_points(robot, 0.45)
    np.testing.assert_array_equal(origin, saved["origin"])
    flat = points.reshape(-1, 3)
    options = {"time_budget": 0, "restarts": 5}
    here = np.concatenate([
        example.reached_fractions(robot, flat[i:i + 16], saved["orientations"], options)
        for i in range(0, len(flat), 16)])
    np.testing.assert_array_equal(here.reshape(fractions.shape), fractions)

    printed = capsys.readouterr().out
    chunks = -(-len(flat) // 16)
    assert f"{chunks}/{chunks} chunks, {len(flat) * 6} goals" in printed
    with open(output + ".png", "rb") as picture:
        assert picture.read(8) == b"\x89PNG\r\n\x1a\n"


def test_tool_orientations_are_rotations_spread_over_the_sphere():
    rotations = load_example().tool_orientations(50)
    np.testing.assert_allclose(rotations @ rotations.transpose(0, 2, 1),
                               np.tile(np.eye(3), (50, 1, 1)), atol=1e-12)
    np.testing.assert_allclose(np.linalg.det(rotations), 1)
    # The approach axes: their mean near the centre, every direction near one of them.
    axes = rotations[:, :, 2]
    assert np.linalg.norm(axes.mean(axis=0)) < 0.05
    probes = np.random.default_rng(0).normal(size=(200, 3))
    probes /= np.linalg.norm(probes, axis=1, keepdims=True)
    assert np.arccos(np.clip(probes @ axes.T, -1, 1)).min(axis=1).max() < 0.5
