#!/usr/bin/python3
"""The Python module against the C++ goal solver and against Orocos KDL's Python binding, on
dart-doc's KR5 and WAM with the same pose goals (the table of docs/python.md).

The goals: where the tip is for uniformly random in-limit joint vectors (fixed seed). Each arm's
goals are solved, in turns so that the machine's load falls on all alike:
  - without a time budget, by the C++ goal solver in one loop (build/bench/goal_batch, one
    thread) and by linkra's Robot.solve in one call with threads=1 and with threads=2: the same
    work and the same answers, so the difference is the module's own cost;
  - with 5 ms per goal, by linkra's Robot.solve on one thread and
  - by PyKDL's ChainIkSolverPos_NR_JL, called from Python per goal as its users call it: from the
    zero pose, then from random in-limit poses until the goal is reached or 5 ms have passed.
Reached within 0.1 mm and 0.001 rad; for the comparison with PyKDL every answer is checked
again by KDL's forward kinematics in double precision.

    bench/python_batch.py [--goals N] [--repeats R] [--build BUILD_DIR]

Run with the module of the build on the path: PYTHONPATH=build/python.
"""

import argparse
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

import numpy as np
import PyKDL as kdl

import linkra

ARMS = [
    ("KR5 sixx R650", "KR5/KR5 sixx R650.urdf", "palm"),
    ("WAM", "wam/wam.urdf", "/wam7"),
]
TOLERANCE = 1e-4
ANGLE_TOLERANCE = 1e-3
BUDGET = 0.005


def numbers(text, default="0 0 0"):
    return [float(v) for v in (text or default).split()]


def kdl_chain(path, tip):
    """The chain from the file's root to `tip`, built as KDL's URDF reader builds it."""
    joints = {}
    for joint in ElementTree.parse(path).getroot().iter("joint"):
        joints[joint.find("child").get("link")] = joint
    segments = []
    link = tip
    while link in joints:
        joint = joints[link]
        origin = joint.find("origin")
        xyz = numbers(origin.get("xyz") if origin is not None else None)
        rpy = numbers(origin.get("rpy") if origin is not None else None)
        frame = kdl.Frame(kdl.Rotation.RPY(*rpy), kdl.Vector(*xyz))
        kind = joint.get("type")
        if kind in ("revolute", "continuous", "prismatic"):
            axis = frame.M * kdl.Vector(*numbers(joint.find("axis").get("xyz"), "1 0 0"))
            kdl_type = kdl.Joint.RotAxis if kind != "prismatic" else kdl.Joint.TransAxis
            kdl_joint = kdl.Joint(joint.get("name"), frame.p, axis, kdl_type)
        else:
            kdl_joint = kdl.Joint(joint.get("name"), kdl.Joint.Fixed)
        segments.append(kdl.Segment(link, kdl_joint, frame))
        link = joint.find("parent").get("link")
    chain = kdl.Chain()
    for segment in reversed(segments):
        chain.addSegment(segment)
    return chain


def kdl_frame(m):
    return kdl.Frame(kdl.Rotation(*m[:3, :3].ravel()), kdl.Vector(*m[:3, 3]))


def jnt_array(values):
    array = kdl.JntArray(len(values))
    for i, v in enumerate(values):
        array[i] = v
    return array


def errors(fk, q, goal):
    """Distance and angle of the tip at q from the goal, by KDL in double precision."""
    frame = kdl.Frame()
    fk.JntToCart(jnt_array(q), frame)
    distance = (frame.p - goal.p).Norm()
    angle = (goal.M.Inverse() * frame.M).GetRotAngle()[0]
    return distance, angle


def reached_by_kdl(fk, answers, goals):
    count = 0
    for q, goal in zip(answers, goals):
        distance, angle = errors(fk, q, goal)
        count += distance <= TOLERANCE * 1.0001 and angle <= ANGLE_TOLERANCE * 1.0001
    return count


def kdl_solve_all(chain, lower, upper, start, goals, rng):
    """ChainIkSolverPos_NR_JL per goal, restarts until reached or out of budget: answers and
    seconds per goal."""
    fk = kdl.ChainFkSolverPos_recursive(chain)
    velocity = kdl.ChainIkSolverVel_pinv(chain)
    ik = kdl.ChainIkSolverPos_NR_JL(chain, jnt_array(lower), jnt_array(upper), fk, velocity,
                                    100, 1e-5)
    answers = []
    seconds = []
    out = kdl.JntArray(len(lower))
    for goal in goals:
        begin = time.perf_counter()
        seed = start
        best = None
        while True:
            ik.CartToJnt(jnt_array(seed), goal, out)
            q = [out[i] for i in range(len(lower))]
            distance, angle = errors(fk, q, goal)
            score = max(distance / TOLERANCE, angle / ANGLE_TOLERANCE)
            if best is None or score < best[0]:
                best = (score, q)
            if score <= 1 or time.perf_counter() - begin >= BUDGET:
                break
            seed = rng.uniform(lower, upper)
        seconds.append(time.perf_counter() - begin)
        answers.append(best[1])
    return answers, seconds


def load_average():
    return os.getloadavg()[0]


def measure_arm(name, path, tip, count, repeats, goal_batch, scratch):
    robot = linkra.load_urdf(path, tips=tip)
    lower, upper = np.clip(robot.limits, -math.pi, math.pi).T
    poses = np.random.default_rng(1).uniform(lower, upper, size=(count, len(lower)))
    goals = robot.forward(poses)
    goals_file = os.path.join(scratch, "goals.bin")
    goals.astype(np.float64).tofile(goals_file)

    # Without a time budget the C++ loop and the module do exactly the same work (the same
    # answers): the difference is the module's own cost. Wall and processor time per goal.
    samples = {key: [] for key in ("cpp", "cpp_cpu", "py1", "py1_cpu", "py2")}
    for _ in range(repeats):
        out = subprocess.run([goal_batch, path, tip, goals_file, "0"], capture_output=True,
                             text=True, check=True).stdout.split()
        samples["cpp"].append(float(out[2]) / count)
        samples["cpp_cpu"].append(float(out[3]) / count)
        cpp_reached = int(out[1])
        for threads, key in ((1, "py1"), (2, "py2")):
            begin, begin_cpu = time.perf_counter(), time.process_time()
            result = robot.solve(goals, threads=threads, time_budget=0)
            samples[key].append((time.perf_counter() - begin) / count)
            if threads == 1:
                samples["py1_cpu"].append((time.process_time() - begin_cpu) / count)
                unbudgeted = result
    assert unbudgeted.reached.sum() == cpp_reached, "the module and the C++ loop differ"

    # Against PyKDL under the same 5 ms budget per goal.
    begin = time.perf_counter()
    budgeted = robot.solve(goals, threads=1, time_budget=BUDGET)
    budgeted_seconds = (time.perf_counter() - begin) / count
    chain = kdl_chain(path, tip)
    fk = kdl.ChainFkSolverPos_recursive(chain)
    kdl_goals = [kdl_frame(m) for m in goals[:, 0]]
    start = np.clip(np.zeros(len(lower)), lower, upper)
    kdl_answers, kdl_seconds = kdl_solve_all(chain, lower, upper, start, kdl_goals,
                                             np.random.default_rng(2))
    row = {key: statistics.median(values) for key, values in samples.items()}
    row.update({
        "name": f"{name} ({len(robot.joint_names)} joints)",
        "reached": unbudgeted.reached.mean(),
        "budgeted": budgeted_seconds,
        "budgeted_reached": reached_by_kdl(fk, budgeted.q, kdl_goals) / count,
        "kdl_mean": statistics.mean(kdl_seconds),
        "kdl_median": statistics.median(kdl_seconds),
        "kdl_reached": reached_by_kdl(fk, kdl_answers, kdl_goals) / count,
    })
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--goals", type=int, default=10000)
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--build", default="build")
    parser.add_argument("--dart", default="/usr/share/doc/dart/data/urdf")
    arguments = parser.parse_args()
    goal_batch = os.path.join(arguments.build, "bench", "goal_batch")

    print(f"load average before: {load_average():.1f} on {os.cpu_count()} cores", flush=True)
    rows = []
    with tempfile.TemporaryDirectory() as scratch:
        for name, file, tip in ARMS:
            rows.append(measure_arm(name, os.path.join(arguments.dart, file), tip,
                                    arguments.goals, arguments.repeats, goal_batch, scratch))
            print(f"{name} done, load average {load_average():.1f}", flush=True)

    us = 1e6
    print(f"\n{arguments.goals} pose goals per arm, medians of {arguments.repeats} runs, "
          "microseconds per goal, no time budget (the same work, the same answers):\n")
    print("| arm | C++ loop, wall | linkra, 1 thread, wall | Python / C++ | C++ loop, processor "
          "| linkra, processor | Python / C++ | linkra, 2 threads, wall | 1 thread / 2 threads "
          "| reached |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print(f"| {r['name']} | {r['cpp'] * us:.1f} | {r['py1'] * us:.1f} | "
              f"{r['py1'] / r['cpp']:.2f}x | {r['cpp_cpu'] * us:.1f} | {r['py1_cpu'] * us:.1f} | "
              f"{r['py1_cpu'] / r['cpp_cpu']:.2f}x | {r['py2'] * us:.1f} | "
              f"{r['py1'] / r['py2']:.2f}x | {100 * r['reached']:.2f} % |")
    print("\nThe same goals, 5 ms per goal, reached as KDL's forward kinematics in double "
          "precision checks:\n")
    print("| arm | linkra, one call, 1 thread | reached | PyKDL NR_JL, one call per start, "
          "mean (median) | reached |")
    print("|---|---|---|---|---|")
    for r in rows:
        print(f"| {r['name']} | {r['budgeted'] * us:.1f} | {100 * r['budgeted_reached']:.2f} % | "
              f"{r['kdl_mean'] * us:.0f} ({r['kdl_median'] * us:.0f}) | "
              f"{100 * r['kdl_reached']:.2f} % |")
    print(f"\nload average after: {load_average():.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
