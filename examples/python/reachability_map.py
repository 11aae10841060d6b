#!/usr/bin/python3
"""A reachability map of a URDF robot, solved on a Dask cluster.

On a grid of points around the robot, each point gets a set of tool orientations (the tip's z
axis pointing along directions spread evenly over the sphere); the map holds, per point, the
fraction of those poses that the robot reaches within its joint limits. The points are cut
into chunks, and each chunk's goals are solved in one batch by a Dask worker.

    reachability_map.py ROBOT.urdf [--tip LINK] [--resolution METRES] [--orientations K]
                        [--scheduler ADDRESS | --workers N] [--output PREFIX]

Without --scheduler a LocalCluster of --workers processes runs on this machine; with it, the
same chunks go to the cluster's scheduler at ADDRESS (`dask-scheduler`, with `dask-worker
ADDRESS` on every machine that has the module and the URDF file's robot: the robot travels
pickled, by its URDF text). Writes PREFIX.npz (the map, with the grid's origin and spacing)
and PREFIX.png (horizontal slices through it), and prints progress as chunks come back.
"""

import argparse
import math
import sys
import time

import numpy as np

import linkra


def grid_points(robot, resolution, samples=4000, seed=0):
    """The points of a grid, `resolution` apart, over the box that holds every tip position of
    `samples` random in-limit poses, one cell wider on every side: (nx, ny, nz, 3) and the
    corner it starts at."""
    lower, upper = np.clip(robot.limits, -math.pi, math.pi).T
    poses = np.random.default_rng(seed).uniform(lower, upper, size=(samples, len(lower)))
    tips = robot.forward(poses)[:, 0, :3, 3]
    start = np.floor(tips.min(axis=0) / resolution) * resolution - resolution
    stop = np.ceil(tips.max(axis=0) / resolution) * resolution + resolution
    axes = [np.arange(a, b + resolution / 2, resolution) for a, b in zip(start, stop)]
    return np.stack(np.meshgrid(*axes, indexing="ij"), axis=-1), start


def tool_orientations(count):
    """`count` rotations whose z axes point along directions spread evenly over the sphere (a
    Fibonacci lattice): (count, 3, 3)."""
    golden = math.pi * (3 - math.sqrt(5))
    rotations = np.empty((count, 3, 3))
    for i in range(count):
        z = 1 - 2 * (i + 0.5) / count
        r = math.sqrt(1 - z * z)
        axis = np.array([r * math.cos(golden * i), r * math.sin(golden * i), z])
        helper = np.array([1.0, 0, 0]) if abs(axis[0]) < 0.9 else np.array([0, 1.0, 0])
        x = np.cross(helper, axis)
        x /= np.linalg.norm(x)
        rotations[i] = np.column_stack([x, np.cross(axis, x), axis])
    return rotations


def reached_fractions(robot, points, rotations, solve_options):
    """For each point of `points` (P, 3), the fraction of `rotations` reached there: one batch
    of P x K pose goals."""
    goals = np.zeros((len(points), len(rotations), 4, 4))
    goals[:, :, :3, :3] = rotations
    goals[:, :, :3, 3] = points[:, None, :]
    goals[:, :, 3, 3] = 1
    result = robot.solve(goals.reshape(-1, 4, 4), threads=1, **solve_options)
    return result.reached.reshape(len(points), len(rotations)).mean(axis=1)


def reachability_map(client, robot, points, rotations, chunk_points, solve_options,
                     report=print):
    """The map over `points` (..., 3), solved in chunks of `chunk_points` points by the Dask
    client's workers."""
    from distributed import as_completed

    flat = points.reshape(-1, 3)
    chunks = [flat[i:i + chunk_points] for i in range(0, len(flat), chunk_points)]
    # The robot and the orientations go to every worker once, not with every chunk.
    robot_there, rotations_there = client.scatter([robot, rotations], broadcast=True)
    futures = {client.submit(reached_fractions, robot_there, chunk, rotations_there,
                             solve_options, pure=False): i for i, chunk in enumerate(chunks)}
    fractions = [None] * len(chunks)
    start = time.perf_counter()
    solved = 0
    for future in as_completed(futures):
        i = futures[future]
        fractions[i] = future.result()
        solved += len(chunks[i]) * len(rotations)
        elapsed = time.perf_counter() - start
        report(f"{sum(f is not None for f in fractions)}/{len(chunks)} chunks, {solved} goals, "
               f"{solved / elapsed:.0f} goals/s")
    return np.concatenate(fractions).reshape(points.shape[:-1])


def save_picture(path, fractions, origin, resolution, title, slices=4):
    """Horizontal slices through the map at `slices` heights spread over the grid."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    nx, ny, nz = fractions.shape
    levels = np.unique(np.linspace(0, nz - 1, slices + 2)[1:-1].round().astype(int))
    figure, axes = plt.subplots(1, len(levels), figsize=(4 * len(levels), 4), squeeze=False,
                                layout="constrained")
    extent = [origin[0], origin[0] + (nx - 1) * resolution,
              origin[1], origin[1] + (ny - 1) * resolution]
    for axis, level in zip(axes[0], levels):
        image = axis.imshow(fractions[:, :, level].T, origin="lower", extent=extent, vmin=0,
                            vmax=1, cmap="viridis")
        axis.set_title(f"z = {origin[2] + level * resolution:.2f} m")
        axis.set_xlabel("x (m)")
        axis.set_ylabel("y (m)")
    figure.colorbar(image, ax=axes[0].tolist(), label="orientations reached")
    figure.suptitle(title)
    figure.savefig(path, dpi=80)
    plt.close(figure)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("urdf", help="the robot's URDF file")
    parser.add_argument("--tip", help="the tip link (default: the robot's default tip)")
    parser.add_argument("--resolution", type=float, default=0.05,
                        help="grid spacing in metres (default 0.05)")
    parser.add_argument("--orientations", type=int, default=32,
                        help="tool orientations per point (default 32)")
    parser.add_argument("--chunk", type=int, default=64,
                        help="points per task (default 64)")
    parser.add_argument("--time-budget", type=float, default=0.005,
                        help="seconds per goal (default 0.005; 0 for none)")
    parser.add_argument("--restarts", type=int, default=1000,
                        help="random restarts per goal (default 1000)")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--workers", type=int, default=2,
                        help="processes of the local cluster without --scheduler (default 2)")
    parser.add_argument("--output", default="reachability",
                        help="writes OUTPUT.npz and OUTPUT.png (default reachability)")
    return parser.parse_args(argv)


def main(argv=None):
    from distributed import Client, LocalCluster

    arguments = parse_arguments(argv)
    robot = linkra.load_urdf(arguments.urdf, tips=arguments.tip)
    points, origin = grid_points(robot, arguments.resolution)
    rotations = tool_orientations(arguments.orientations)
    print(f"{robot.name}: {points[..., 0].size} points x {len(rotations)} orientations = "
          f"{points[..., 0].size * len(rotations)} goals, grid {points.shape[:-1]} from "
          f"{origin.round(3).tolist()} m every {arguments.resolution} m", flush=True)
    options = {"time_budget": arguments.time_budget, "restarts": arguments.restarts}
    if arguments.scheduler:
        cluster = None
        client = Client(arguments.scheduler)
    else:
        cluster = LocalCluster(n_workers=arguments.workers, threads_per_worker=1,
                               dashboard_address=None)
        client = Client(cluster)
    try:
        start = time.perf_counter()
        fractions = reachability_map(client, robot, points, rotations, arguments.chunk, options,
                                     report=lambda line: print(line, flush=True))
        elapsed = time.perf_counter() - start
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    goals = fractions.size * len(rotations)
    print(f"{goals} goals in {elapsed:.1f} s: {goals / elapsed:.0f} goals/s, "
          f"{np.count_nonzero(fractions)} of {fractions.size} points reachable", flush=True)
    np.savez_compressed(arguments.output + ".npz", fractions=fractions, origin=origin,
                        resolution=arguments.resolution, orientations=rotations,
                        robot=robot.name, tip=robot.tip_names[0])
    save_picture(arguments.output + ".png", fractions, origin, arguments.resolution,
                 f"{robot.name}: reachability, {len(rotations)} orientations per point")
    return 0


if __name__ == "__main__":
    sys.exit(main())
