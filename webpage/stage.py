#!/usr/bin/env python3
"""Copies the page (index.html, manifest, icons, service worker) into a web build folder beside the
compiled game (game.js, game.wasm, game.data) and stamps the service worker with the build's
version and its files' digests. Prints what a first visit transfers, gzip-compressed.

    python3 webpage/stage.py build/web
"""
import gzip
import hashlib
import json
import shutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
PAGE = ["index.html", "manifest.webmanifest", "icons"]
GAME = ["game.js", "game.wasm", "game.data"]


def page_texts():
    texts = {}
    for table in sorted((HERE.parent / "assets" / "i18n").glob("*.json")):
        entries = json.loads(table.read_text(encoding="utf-8"))
        texts[table.stem] = {k: v for k, v in entries.items() if k.startswith("Page.")}
    return texts


def gzip_size(path: Path) -> int:
    return len(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))


def files_under(root: Path):
    return sorted(p for p in root.rglob("*") if p.is_file() and p.name != "sw.js")


def stamp_worker(out: Path) -> str:
    """Writes the service worker for the build in `out` as it is now: its version (a hash of every
    file) and each file's SHA-256 digest. Returns the version."""
    files = files_under(out)
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.relative_to(out).as_posix().encode() + b"\0" + f.read_bytes())
    version = digest.hexdigest()[:16]
    # Each file with its digest, the page also as "./" (how a visit asks for it).
    digests = {f.relative_to(out).as_posix(): hashlib.sha256(f.read_bytes()).hexdigest() for f in files}
    digests["./"] = digests["index.html"]
    worker = (HERE / "sw.js").read_text()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(digests, sort_keys=True))
    (out / "sw.js").write_text(worker)
    return version


def stage(out: Path) -> int:
    if not out.is_dir():
        print(f"stage.py: no build folder {out}", file=sys.stderr)
        return 1
    missing = [g for g in GAME[:2] if not (out / g).is_file()]
    if missing:
        print(f"stage.py: {out} lacks {', '.join(missing)}: build the game first", file=sys.stderr)
        return 1
    for name in PAGE:
        src, dst = HERE / name, out / name
        if src.is_dir():
            shutil.rmtree(dst, ignore_errors=True)
            shutil.copytree(src, dst)
        else:
            shutil.copy2(src, dst)
    # The page's own words, by language, from the game's tables (their "Page." texts).
    page = (out / "index.html").read_text(encoding="utf-8")
    (out / "index.html").write_text(page.replace("/*@PAGE_TEXTS@*/{}", json.dumps(page_texts(), ensure_ascii=False)),
                                    encoding="utf-8")
    version = stamp_worker(out)
    files = files_under(out)

    total = 0
    for f in files + [out / "sw.js"]:
        total += gzip_size(f)
    print(f"web page staged in {out}: version {version}, first visit {total / 1048576:.2f} MiB gzip-compressed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(stage(Path(sys.argv[1])))
