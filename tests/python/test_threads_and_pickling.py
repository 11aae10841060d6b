"""Answers that do not depend on the threads that found them, robots shipped to other processes
by pickling, and the interpreter free while a batch is solved."""

import pickle
import threading
import time

import numpy as np

import linkra
from conftest import KR5, random_poses


def test_one_and_two_threads_give_the_same_answers(arm):
    goals = arm.forward(random_poses(arm, 60, seed=10))
    one = arm.solve(goals, time_budget=0, threads=1)
    two = arm.solve(goals, time_budget=0, threads=2)
    for field in ("q", "reached", "position_error", "orientation_error", "iterations", "restarts"):
        np.testing.assert_array_equal(getattr(one, field), getattr(two, field), err_msg=field)
    # A goal's answer depends on its place in the batch, not on the goals beside it.
    np.testing.assert_array_equal(arm.solve(goals[:25], time_budget=0, threads=2).q, one.q[:25])
    np.testing.assert_array_equal(arm.solve(goals[0, 0], time_budget=0).q, one.q[0])


def test_a_pickled_robot_comes_back_whole(kr5):
    copy = pickle.loads(pickle.dumps(kr5))
    assert copy.joint_names == kr5.joint_names and copy.tip_names == kr5.tip_names
    np.testing.assert_array_equal(copy.limits, kr5.limits)
    goals = kr5.forward(random_poses(kr5, 10, seed=11))
    np.testing.assert_array_equal(copy.solve(goals, time_budget=0).q,
                                  kr5.solve(goals, time_budget=0).q)
    two_tips = pickle.loads(pickle.dumps(linkra.load_urdf(KR5, tips=["palm", "forearm"])))
    assert two_tips.tip_names == ["palm", "forearm"]


def test_other_python_threads_run_while_a_batch_is_solved(kr5):
    """A counter in another thread keeps counting during one long solve call."""
    goals = kr5.forward(random_poses(kr5, 3000, seed=12))
    counts = []
    stop = threading.Event()

    def count():
        n = 0
        while not stop.is_set():
            n += 1
            if n % 1000 == 0:
                counts.append(time.perf_counter())
    counter = threading.Thread(target=count)
    counter.start()
    try:
        start = time.perf_counter()
        kr5.solve(goals, threads=1)
        end = time.perf_counter()
    finally:
        stop.set()
        counter.join()
    # Held, the lock would let the counter run only until the interpreter's switch before the
    # call (5 ms); released, the counter runs all along: in most tenths of the call.
    tenths = {int(10 * (t - start) / (end - start)) for t in counts if start < t < end}
    assert len(tenths) >= 5, (tenths, end - start)


def test_python_threads_sharing_a_robot_each_get_their_own_answers(kr5):
    """Calls at once on one Robot each solve with robots of their own, never one another's."""
    goals = [kr5.forward(random_poses(kr5, 40, seed=20 + i)) for i in range(4)]
    alone = [kr5.solve(g, time_budget=0, threads=1).q for g in goals]
    together = [None] * 4

    def solve(i):
        together[i] = kr5.solve(goals[i], time_budget=0, threads=2).q
    callers = [threading.Thread(target=solve, args=(i,)) for i in range(4)]
    for caller in callers:
        caller.start()
    for caller in callers:
        caller.join()
    for i in range(4):
        np.testing.assert_array_equal(together[i], alone[i])
