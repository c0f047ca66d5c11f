#!/usr/bin/env python3
"""Makes a sample set of the media catalogue's files with Debian's ffmpeg, so that the
application plays real video and sound before a product's own media are there.

Each video of assets/media.json becomes a small test card of its catalogue length: a
moving test pattern with the video's name drawn on it, its time counting, and a tone on
its sound track. Each clip becomes a WAV tone of its catalogue length. The files go to
sample-media/ beside assets/ (the application looks there after assets/); they are never
committed. Files already there are kept unless --force.

    tools/make_sample_media.py [--out DIR] [--force] [--jobs N] [--only SUBSTRING]
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
FONT = ASSETS / "fonts" / "NotoSans-Regular.ttf"
CLIP_ENDING = ".wav"


def escaped(text):
    # drawtext's own quoting: a backslash before each character it reads specially.
    return "".join("\\" + c if c in "\\':%," else c for c in text)


def tone_of(index):
    # Tones a musical fifth apart between clips, so two that overlap are told apart.
    return 220 * (1.5 ** (index % 5))


def video_command(entry, index, out):
    seconds = float(entry["length"])
    name = entry.get("name") or pathlib.Path(entry["path"]).stem
    card = (
        f"testsrc2=size=640x360:rate=25:duration={seconds},"
        f"drawtext=fontfile='{escaped(str(FONT))}':text='{escaped(name)}':"
        "fontcolor=white:fontsize=40:box=1:boxcolor=black@0.6:boxborderw=12:"
        "x=(w-text_w)/2:y=(h-text_h)/2-30,"
        f"drawtext=fontfile='{escaped(str(FONT))}':text='%{{pts\\:hms}} / {seconds:g} s':"
        "fontcolor=white:fontsize=24:box=1:boxcolor=black@0.6:boxborderw=8:"
        "x=(w-text_w)/2:y=(h-text_h)/2+40"
    )
    tone = f"sine=frequency={tone_of(index):.0f}:sample_rate=48000:duration={seconds}"
    return ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-f", "lavfi", "-i", card, "-f", "lavfi", "-i", tone,
            "-c:v", "libx264", "-preset", "veryfast", "-crf", "30", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-b:a", "64k",
            "-movflags", "+faststart", "-shortest", str(out)]


def clip_command(entry, index, out):
    seconds = float(entry["length"])
    tone = f"sine=frequency={tone_of(index) * 2:.0f}:sample_rate=48000:duration={seconds}"
    return ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-f", "lavfi", "-i", tone, "-af", "volume=0.4", "-ac", "1", "-c:a", "pcm_s16le",
            str(out)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "sample-media")
    parser.add_argument("--force", action="store_true", help="make every file again")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "4")))
    parser.add_argument("--only", default="", help="only the paths holding this text")
    args = parser.parse_args()
    if not shutil.which("ffmpeg"):
        sys.exit("make_sample_media: the ffmpeg program is missing (./dev setup installs it)")
    catalogue = json.loads((ASSETS / "media.json").read_text(encoding="utf-8"))
    work = []
    for index, entry in enumerate(catalogue.get("videos", [])):
        work.append((entry["path"], video_command, entry, index, args.out / entry["path"]))
    for index, entry in enumerate(catalogue.get("clips", [])):
        out = args.out / (entry["path"] + CLIP_ENDING)
        work.append((entry["path"], clip_command, entry, index, out))
    work = [w for w in work if args.only in w[0]]

    def make(item):
        path, command, entry, index, out = item
        if out.exists() and not args.force:
            return path, "kept"
        out.parent.mkdir(parents=True, exist_ok=True)
        partial = out.with_name(out.stem + ".partial" + out.suffix)
        run = subprocess.run(command(entry, index, partial), capture_output=True, text=True)
        if run.returncode != 0:
            partial.unlink(missing_ok=True)
            return path, "FAILED: " + run.stderr.strip()
        partial.replace(out)
        return path, "made"

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, result in pool.map(make, work):
            print(f"{result:5} {path}")
            failed += result.startswith("FAILED")
    print(f"make_sample_media: {len(work) - failed} of {len(work)} files in {args.out}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
