// The page around Tarvo: fetches the program and its data, gives the program the canvas,
// and says so when the program has ended or could not start.
'use strict';
(function () {
  var canvas = document.getElementById('tarvo');

  // The program's start-up failures by exit status (src/app/Program.cpp).
  var FONT = 'Het lettertype Media/db_quarz_mix.ttf kon niet worden geopend';
  var FAILURES = {
    1: 'SDL kon niet worden gestart',
    2: 'Het venster van 500 bij 550 beeldpunten kon niet worden gemaakt',
    3: 'De tekstweergave kon niet worden gestart',
    4: FONT + ' op 60 punten',
    5: FONT + ' op 50 punten',
    6: FONT + ' op 230 punten',
    7: FONT + ' op 100 punten',
    8: FONT + ' op 80 punten',
    9: FONT + ' op 40 punten',
  };

  var over = false;
  var running = false;

  function say(title, reason) {
    if (over) {
      return;
    }
    over = true;
    canvas.hidden = true;
    document.getElementById('message-title').textContent = title;
    var line = document.getElementById('message-reason');
    line.textContent = reason;
    line.hidden = reason === '';
    document.getElementById('message').hidden = false;
  }

  function failed(reason) {
    say('Tarvo kon niet starten', reason);
  }

  function fetchFile(name) {
    var unavailable = 'Het bestand ' + name + ' kon niet worden geladen';
    return fetch(name).then(function (response) {
      if (!response.ok) {
        throw new Error(unavailable + ' (HTTP ' + response.status + ').');
      }
      return response.arrayBuffer();
    }, function () {
      throw new Error(unavailable + '.');
    });
  }

  // The program and its data are fetched here rather than by Emscripten's loader, so that a
  // file that is missing is named on the page, and the program is compiled while the data
  // and tarvo.js are still on their way.
  var program = fetchFile('tarvo.wasm').then(function (bytes) {
    return WebAssembly.compile(bytes).catch(function () {
      throw new Error('Het programma kon in deze browser niet worden gestart.');
    });
  });
  var data = fetchFile('tarvo.data');

  window.Module = {
    canvas: canvas,
    // 0 after "Sluiten"; 1 to 9 when start-up failed.
    tarvoEnded: function (status) {
      if (status === 0) {
        say('Tarvo is gesloten.', '');
      } else {
        failed((FAILURES[status] || 'Onbekende fout') + ' (code ' + status + ').');
      }
    },
    instantiateWasm: function (imports, receive) {
      program.then(function (compiled) {
        return WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        });
      }).catch(function (error) {
        failed(error.message);
      });
      return {};
    },
    getPreloadedPackage: function () {
      return Module.tarvoData;
    },
    onRuntimeInitialized: function () {
      running = true;
    },
    onAbort: function () {
      if (running) {
        say('Tarvo is vastgelopen.', '');
      } else {
        failed('Het programma kon in deze browser niet worden gestart.');
      }
    },
    // The program writes nothing; Emscripten's own notes stay out of the console.
    print: function () {},
    printErr: function () {},
  };

  data.then(function (bytes) {
    Module.tarvoData = bytes;
    var script = document.createElement('script');
    script.src = 'tarvo.js';
    script.onerror = function () {
      failed('Het bestand tarvo.js kon niet worden geladen.');
    };
    document.body.appendChild(script);
  }).catch(function (error) {
    failed(error.message);
  });
  program.catch(function (error) {
    failed(error.message);
  });
})();
