"""npm for the browser tests: the machine's own, or Debian's npm unpacked into a folder of the
test run's, not installed.

Only one test needs npm (axe-core, pinned in tests/web/package-lock.json), and Debian's npm
package brings some 350 small packages with it: installing them cost the test command a
minute of processor time, for a tool that nothing on the machine uses afterwards. Unpacked
with dpkg-deb into a folder of the build's, the same Debian packages cost a fifth of that,
and the machine keeps no trace of them.
"""
import os
import re
import shutil
import subprocess

NPM_CLI = os.path.join('usr', 'share', 'nodejs', 'npm', 'bin', 'npm-cli.js')
# Where Debian's Node.js modules lie, as Debian's node searches them below /.
MODULE_FOLDERS = (os.path.join('usr', 'share', 'nodejs'), os.path.join('usr', 'lib', 'nodejs'))


def quiet(command, **options):
    """Runs a command, its output kept for the error it raises when it fails."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **options)
    if done.returncode != 0:
        raise RuntimeError('%s failed (status %d):\n%s' % (' '.join(command), done.returncode, done.stdout))
    return done.stdout


def packages_npm_needs():
    """The packages that installing Debian's npm would install here, as apt would choose them."""
    simulated = quiet(['apt-get', 'install', '--simulate', '--no-install-recommends', 'npm'],
                      env=dict(os.environ, LC_ALL='C'))
    return re.findall(r'^Inst (\S+)', simulated, re.M)


def unpack(folder):
    """Debian's npm and what it needs below `folder` (kept for the next run once whole);
    the folder as a root."""
    root = os.path.join(folder, 'root')
    whole = os.path.join(folder, 'whole')
    if os.path.exists(whole):
        return root
    shutil.rmtree(folder, ignore_errors=True)
    debs = os.path.join(folder, 'debs')
    os.makedirs(debs)
    # (As root, apt warns that it downloads without its sandbox user: this folder is ours.)
    quiet(['apt-get', 'download'] + packages_npm_needs(), cwd=debs)
    for deb in sorted(os.listdir(debs)):
        quiet(['dpkg-deb', '--extract', os.path.join(debs, deb), root])
    if not os.path.isfile(os.path.join(root, NPM_CLI)):
        raise RuntimeError('Debian\'s npm unpacked into %s has no %s' % (root, NPM_CLI))
    shutil.rmtree(debs)
    open(whole, 'w').close()
    return root


def command(folder):
    """How to run npm: (argument list, environment). An npm the machine has goes first (Debian's
    package, or the one a Node.js of its own brings); otherwise Debian's, unpacked below
    `folder`. Debian's node runs it either way (another node may come first on PATH)."""
    installed = shutil.which('npm', path='/usr/bin:/bin')
    if installed:
        return ['/usr/bin/node', os.path.realpath(installed)], dict(os.environ)
    root = unpack(folder)
    modules = [os.path.join(root, place) for place in MODULE_FOLDERS]
    environment = dict(os.environ, NODE_PATH=os.pathsep.join(modules + [os.environ.get('NODE_PATH', '')]).rstrip(os.pathsep))
    return ['/usr/bin/node', os.path.join(root, NPM_CLI)], environment
