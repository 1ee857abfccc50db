// Tarvo for a lesson: "Stap", the numbers of the maze shown, and "Vergelijken".
//
// Every fact here comes from the program's description of its maze screen (handed to
// tarvoLesson.screen through Module.tarvoScreen): its generator, size, class seed, whether it
// is paused, its steps, dead ends, cells searched and route. The program hands one after each
// step it was asked for, at most every 250 ms while the maze moves, and none at rest, so
// nothing here runs per frame and nothing at all while nothing changes.
// - "Stap" (shown on the maze screen only) asks the program for one step of its paused maze
//   (Module.tarvoStep). It can be pressed only while the maze is paused and not solved; else it
//   stays focusable with aria-disabled and says why. Presses closer together than STEP_GAP
//   are let go, so a held key steps at most a few times a second. The step's own sentence,
//   built from the description that comes back, goes to the live region (tarvo-access.js).
// - The numbers (a description list, not a live region) show the maze's counts as the last
//   description gave them. tarvo-page.js fits them beside or below the canvas, or folds them
//   (the <details> closed) where the canvas would have to shrink for them.
// - "Vergelijken" opens a dialog with a row for each maze solved on this page (a maze: one
//   visit of the maze screen, its row added when it is first described solved), the means of
//   each generator and size with their count, "Opslaan als CSV" and "Wissen". Nothing is saved.
'use strict';
(function () {
  var tools = window.tarvoTools;
  if (!tools) {
    return;  // the page has not started (and says so)
  }
  var STEP_GAP = 250;  // milliseconds between two presses of "Stap" that step
  var NONE = '\u2014';

  var step = document.getElementById('step');
  var stepWhy = document.getElementById('step-why');
  var numbers = document.getElementById('numbers');
  var compareOpener = document.getElementById('compare');
  var compareBackdrop = document.getElementById('compare-backdrop');
  var compareDialog = document.getElementById('compare-dialog');
  var rowsBody = document.getElementById('compare-rows').tBodies[0];
  var meansBody = document.getElementById('compare-means').tBodies[0];
  var emptyNote = document.getElementById('compare-empty');

  // -- Numbers as the page writes them ---------------------------------------------------------

  function count(value) {
    return value === null || value === undefined ? NONE : String(value);
  }

  // A mean with one decimal and a decimal comma, as a Dutch reader (and spreadsheet) reads it.
  function dutchMean(value) {
    return value === null ? '' : value.toFixed(1).replace('.', ',');
  }

  function sizeText(size) {
    return size + '\u00d7' + size;
  }

  // -- The maze screen -------------------------------------------------------------------------

  var maze = null;       // the maze of the last description, while the maze screen shows
  var recorded = false;  // whether this visit's maze has its row
  var lastScreen = null;
  var wantedOpen = null; // the numbers folded or opened by hand (null: as they fit)

  // A maze the page can step and count: the maze screen's (the description names its pause).
  function lessonMaze(description) {
    var described = description.maze;
    return described && typeof described.paused === 'boolean' ? described : null;
  }

  function stepAllowed() {
    return maze !== null && maze.paused && maze.phase !== 'opgelost';
  }

  function showStep() {
    var allowed = stepAllowed();
    step.setAttribute('aria-disabled', allowed ? 'false' : 'true');
    stepWhy.textContent = allowed ? '' : maze && maze.phase === 'opgelost' ? 'Het doolhof is opgelost.'
      : 'Zet eerst Pauze aan.';
  }

  function showNumbers() {
    document.getElementById('number-steps').textContent = count(maze.steps);
    document.getElementById('number-dead-ends').textContent = count(maze.deadEnds);
    document.getElementById('number-searched').textContent = count(maze.searched);
    document.getElementById('number-cells').textContent = maze.searched === null ? '' : ' van ' + sizeText(maze.size);
    document.getElementById('number-route').textContent = maze.phase === 'opgelost' ? count(maze.route) : NONE;
  }

  // -- "Stap" --------------------------------------------------------------------------------

  var steppedAt = -Infinity;
  var pressedAt = null;  // the steps when "Stap" was last pressed, until the step comes back

  function pressStep() {
    var now = Date.now();
    if (!stepAllowed() || now - steppedAt < STEP_GAP || typeof Module !== 'object' ||
        typeof Module.tarvoStep !== 'function') {
      return;
    }
    steppedAt = now;
    pressedAt = maze.steps;
    Module.tarvoStep();
  }

  // What one step did, in one short sentence.
  function stepSentence(described) {
    var start = 'Stap ' + described.steps + ': ';
    switch (described.phase) {
      case 'bouwen':
        return start + 'het doolhof groeit';
      case 'zoeken':
        return start + 'de zoektocht heeft ' + described.searched + ' cellen bereikt';
      case 'teruglopen':
        return start + 'de route wordt teruggevolgd';
      case 'opgelost':
        return start + 'opgelost, de kortste route telt ' + described.route + ' cellen';
      default:
        return '';
    }
  }

  // A description after a press: the step's sentence once its step has come back (the
  // running maze's descriptions are never said here).
  function sayStep(described) {
    if (pressedAt === null) {
      return;
    }
    if (described === null || !described.paused) {
      pressedAt = null;  // (the maze was set moving or left: the press was let go)
    } else if (described.steps !== pressedAt) {
      pressedAt = null;
      if (window.tarvoAccess) {
        window.tarvoAccess.pressed(stepSentence(described));
      }
    }
  }

  // -- "Vergelijken" -------------------------------------------------------------------------

  var rows = [];  // {generator, size, seed, steps, deadEnds, searched, route}
  var COLUMNS = ['steps', 'deadEnds', 'searched', 'route'];

  function record(described) {
    rows.push({
      generator: described.generator, size: described.size, seed: described.seed, steps: described.steps,
      deadEnds: described.deadEnds, searched: described.searched, route: described.route,
    });
    if (!compareBackdrop.hidden) {
      showTable();
    }
  }

  // The mean of each column per generator and size, in the order they first came.
  function means() {
    var groups = [];
    var byKey = {};
    rows.forEach(function (row) {
      var key = row.generator + '\n' + row.size;
      if (!byKey[key]) {
        byKey[key] = { generator: row.generator, size: row.size, count: 0, sums: {}, counted: {} };
        groups.push(byKey[key]);
      }
      var group = byKey[key];
      group.count++;
      COLUMNS.forEach(function (column) {
        if (typeof row[column] === 'number') {
          group.sums[column] = (group.sums[column] || 0) + row[column];
          group.counted[column] = (group.counted[column] || 0) + 1;
        }
      });
    });
    return groups.map(function (group) {
      var mean = { generator: group.generator, size: group.size, count: group.count };
      COLUMNS.forEach(function (column) {
        mean[column] = group.counted[column] ? group.sums[column] / group.counted[column] : null;
      });
      return mean;
    });
  }

  function cell(tr, text, header) {
    var element = document.createElement(header ? 'th' : 'td');
    if (header) {
      element.scope = 'row';
    }
    element.textContent = text;
    tr.appendChild(element);
  }

  function fill(body, lines) {
    while (body.firstChild) {
      body.removeChild(body.firstChild);
    }
    lines.forEach(function (line) {
      var tr = document.createElement('tr');
      line.forEach(function (text, i) {
        cell(tr, text, i === 0);
      });
      body.appendChild(tr);
    });
  }

  function rowTexts(row) {
    return [row.generator, sizeText(row.size), row.seed === null ? '' : String(row.seed)].concat(
      COLUMNS.map(function (column) {
        return row[column] === null ? '' : String(row[column]);
      }));
  }

  function meanTexts(mean) {
    return [mean.generator, sizeText(mean.size), String(mean.count)].concat(COLUMNS.map(function (column) {
      return dutchMean(mean[column]);
    }));
  }

  // The table's cells exist while the dialog is open: a page that solves maze after maze
  // keeps their numbers, not a growing table.
  function showTable() {
    fill(rowsBody, rows.map(rowTexts));
    fill(meansBody, means().map(meanTexts));
    emptyNote.hidden = rows.length > 0;
  }

  function hideTable() {
    fill(rowsBody, []);
    fill(meansBody, []);
  }

  // -- The CSV ---------------------------------------------------------------------------------

  var ROW_HEADERS = ['Algoritme', 'Grootte', 'Startgetal', 'Stappen', 'Doodlopend', 'Doorzocht', 'Route'];
  var MEAN_HEADERS = ['Algoritme', 'Grootte', 'Aantal doolhoven', 'Stappen (gemiddeld)', 'Doodlopend (gemiddeld)',
    'Doorzocht (gemiddeld)', 'Route (gemiddeld)'];

  // A field as a spreadsheet reads it: in double quotes where it holds a separator, a quote
  // or a line end.
  function field(text) {
    return /[;"\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  function line(texts) {
    return texts.map(field).join(';') + '\r\n';
  }

  // The table as a spreadsheet set to Dutch opens it in columns: UTF-8 with a byte-order
  // mark, fields separated by semicolons, lines ended by CR LF, decimal commas; the rows, an
  // empty line, the means. A size is its cells per side, a number.
  function csvText() {
    var text = '\ufeff' + line(ROW_HEADERS);
    rows.forEach(function (row) {
      var texts = rowTexts(row);
      texts[1] = String(row.size);
      text += line(texts);
    });
    text += '\r\n' + line(MEAN_HEADERS);
    means().forEach(function (mean) {
      var texts = meanTexts(mean);
      texts[1] = String(mean.size);
      text += line(texts);
    });
    return text;
  }

  function saveCsv() {
    tools.download(new Blob([csvText()], { type: 'text/csv;charset=utf-8' }), 'tarvo-vergelijken.csv');
  }

  function clearTable() {
    rows = [];
    showTable();
  }

  var dialog = tools.modal(compareBackdrop, compareDialog, compareOpener, hideTable);

  function showDialog() {
    showTable();
    dialog.show();
  }

  // -- What the page calls -------------------------------------------------------------------

  function numbersSize() {
    return numbers.hidden ? '' : numbers.offsetWidth + 'x' + numbers.offsetHeight;
  }

  // A new description of the screen: Stap, the numbers and the table follow it. Answers
  // whether Stap or the numbers came or went, or the numbers took another size (a digit
  // more), so that the page fits itself again.
  function screen(description) {
    var described = lessonMaze(description);
    var newVisit = described !== null && description.screen !== lastScreen;
    lastScreen = description.screen;
    var came = (described !== null) !== (maze !== null);
    maze = described;
    if (newVisit) {
      recorded = false;
      pressedAt = null;
    }
    sayStep(described);
    step.hidden = numbers.hidden = maze === null;
    if (maze === null) {
      return came;
    }
    showStep();
    var size = numbersSize();
    showNumbers();
    if (maze.phase === 'opgelost' && !recorded) {
      recorded = true;
      record(maze);
    }
    return came || numbersSize() !== size;
  }

  // Called by tarvo-page.js as it fits the page: whether the numbers take part, and opening or
  // folding them. The user's own choice stands.
  function fold(open) {
    numbers.open = wantedOpen === null ? open : wantedOpen;
  }

  // Enter and Space step on the key's press, held ones again as their repeats come (within
  // STEP_GAP); the browser's own click for the key is not wanted then (nor made by every
  // browser for a key that a test's driver sends). A click that no key made (the mouse, a
  // screen reader's activation) steps too.
  step.addEventListener('keydown', function (event) {
    if ((event.key === 'Enter' || event.key === ' ') && !(event.altKey || event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      pressStep();
    }
  });
  step.addEventListener('keyup', function (event) {
    if (event.key === ' ') {
      event.preventDefault();  // (a button clicks on Space's release)
    }
  });
  step.addEventListener('click', pressStep);
  compareOpener.addEventListener('click', showDialog);
  document.getElementById('compare-close').addEventListener('click', dialog.hide);
  document.getElementById('compare-csv').addEventListener('click', saveCsv);
  document.getElementById('compare-clear').addEventListener('click', clearTable);
  // Opened or folded by hand: so it stays (tarvo-page.js fits the page on its toggle) until
  // the window takes another size (this runs before tarvo-page.js fits the page to it).
  numbers.querySelector('summary').addEventListener('click', function () {
    wantedOpen = !numbers.open;
  });
  addEventListener('resize', function () {
    wantedOpen = null;
  });
  window.tarvoLesson = {
    screen: screen,
    numbers: numbers,
    fold: fold,
    // The table's rows and the CSV's text, as the page has them (for the page's tests).
    rows: function () {
      return rows.slice();
    },
    csv: csvText,
  };
})();
