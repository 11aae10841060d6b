"""Shared fixtures: the module built in this tree (CTest puts it on PYTHONPATH), the robot arms
of Debian's dart-doc and the ik_solve program of the same build."""

import os

import numpy as np
import pytest

import linkra

DART_URDF_DIR = os.environ.get("IK_DART_URDF_DIR", "/usr/share/doc/dart/data/urdf")
KR5 = os.path.join(DART_URDF_DIR, "KR5", "KR5 sixx R650.urdf")
WAM = os.path.join(DART_URDF_DIR, "wam", "wam.urdf")
ARMS = {"KR5": (KR5, "palm"), "WAM": (WAM, "/wam7")}


@pytest.fixture(scope="session")
def ik_solve():
    return os.environ["IK_SOLVE"]


@pytest.fixture(scope="session", params=sorted(ARMS))
def arm(request):
    path, tip = ARMS[request.param]
    return linkra.load_urdf(path, tips=tip)


@pytest.fixture(scope="session")
def kr5():
    return linkra.load_urdf(KR5, tips="palm")


def random_poses(robot, count, seed=1):
    """Joint vectors drawn uniformly within the limits (a continuous joint within one turn)."""
    lower, upper = np.clip(robot.limits, -np.pi, np.pi).T
    return np.random.default_rng(seed).uniform(lower, upper, size=(count, len(lower)))
