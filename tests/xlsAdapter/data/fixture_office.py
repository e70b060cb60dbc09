"""LibreOffice for the fixture scripts of this folder: files and flat documents converted by a
headless LibreOffice with a fresh profile of its own."""
import os
import subprocess
import tempfile


def convert(src, fmt, outdir, env=None):
    """Converts the file src to fmt (what --convert-to takes: "xls", "xls:MS Excel 97", "xlsx")
    into outdir; env adds variables to the environment LibreOffice runs in."""
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, HOME=home)
        environment.update(env or {})
        subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + home + "/profile",
                        "--convert-to", fmt, "--outdir", str(outdir), str(src)],
                       check=True, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def convert_flat(text, name, fmt, outdir):
    """Converts the flat document text, as name.fods, to fmt into outdir (name.<extension>)."""
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, name + ".fods")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        convert(src, fmt, outdir)
