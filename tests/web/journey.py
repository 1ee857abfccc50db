"""Tarvo by the keyboard alone: one journey through every screen, as a table of steps that
each browser's tests drive with real key events (access_test.py in Chromium).

A step is the keys pressed and the screen that must show afterwards (named as
tarvo_web_reference's reading names it; CLOSED: the page's message after "Sluiten"). A key
is a key's name as the DOM's KeyboardEvent.key gives it ('Tab', 'Enter', ' ', 'Escape',
'ArrowDown'), 'Shift+Tab', or a Seek: that key pressed until the focus is on one control
(by its group and name in the program's description), at most SEEK_LIMIT times. `boxes` are check boxes the reading must then show
(as its strings: 'x' checked, 'o' not), `solved` asks for a solved maze with its route, and
`still` says whether the screen holds still once it has come (so that the same screen
reached by the mouse must equal it pixel for pixel; the intro's maze grows, and the
explanation screen holds still but for its live example).

    for step in journey.JOURNEY:
        journey.perform(step, press, focused)

press(key) presses and releases one key; focused() answers journey.FOCUSED's answer in
the page.
"""
import collections

Seek = collections.namedtuple('Seek', 'key group name')
Step = collections.namedtuple('Step', 'keys screen boxes solved still')


def step(keys, screen, boxes=None, solved=False, still=True):
    return Step(tuple(keys), screen, boxes or {}, solved, still)


def tab_to(name, group=''):
    return Seek('Tab', group, name)


SEEK_LIMIT = 40
CLOSED = 'Tarvo is gesloten.'
TOPICS = ('Muurgroeier', 'Hunt&Kill', 'Binair', "Prim's", "Dijkstra's")

JOURNEY = (
    step([tab_to('Start Tarvo')], 'intro', still=False),
    step(['Enter'], 'menu'),
    step([tab_to('Genereer doolhof'), 'Enter'], 'parameters'),
    # A small, fast Prim's maze: Space checks a box, the arrows go from box to box.
    step([tab_to('Klein', 'Grootte'), ' '], 'parameters', boxes={'sizes': 'xoo'}),
    step([tab_to('Snel', 'Tempo'), ' '], 'parameters', boxes={'tempos': 'oox'}),
    step([tab_to('Muurgroei', 'Algoritme'), Seek('ArrowDown', 'Algoritme', "Prim's"), ' '], 'parameters',
         boxes={'algorithms': 'ooox'}),
    step([tab_to('Genereer'), 'Enter'], 'maze', solved=True),
    step(['Escape'], 'menu'),
    step([tab_to('Algoritme uitleg'), 'Enter'], 'explanation'),
) + tuple(
    step([tab_to(topic), 'Enter'], 'explanation') for topic in TOPICS[1:] + TOPICS[:1]
) + (
    step([tab_to('Terug'), 'Enter'], 'menu'),
    step([tab_to('Sluiten'), Seek('Shift+Tab', '', 'Over Tarvo'), 'Enter'], 'about'),
    step(['Escape'], 'menu'),
    # The program ends: the page says so instead (CLOSED).
    step([tab_to('Sluiten'), 'Enter'], CLOSED, still=False),
)

# The control the focus is on, as [group, name], by the overlay's elements (tarvo-access.js):
# null when the focus is elsewhere.
FOCUSED = """
    var element = document.activeElement;
    var layer = document.getElementById('access');
    if (!element || !layer || !layer.contains(element)) return null;
    var parent = element.parentNode;
    var group = parent.getAttribute('role') === 'group' ? parent.getAttribute('aria-label') : '';
    return [group, element.getAttribute('aria-label')];
"""


def perform(one, press, focused):
    """Presses the step's keys: press(key) for each, and for a Seek that key until
    focused() is its control."""
    for key in one.keys:
        if not isinstance(key, Seek):
            press(key)
            continue
        for _ in range(SEEK_LIMIT):
            if list(focused() or ()) == [key.group, key.name]:
                break
            press(key.key)
        else:
            raise AssertionError('%d presses of %s did not bring the focus to %s (it is on %s)'
                                 % (SEEK_LIMIT, key.key, key.name, focused()))
