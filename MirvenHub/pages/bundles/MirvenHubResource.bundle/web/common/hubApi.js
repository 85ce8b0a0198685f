// The page side of the hub's script bridge. Calls leave as navigations of a hidden frame to
// "hub://api/invoke" or "hub://api/request"; native code answers by evaluating one of the four
// entry points below, each naming the call by its callback.
var hubApi = (function () {
  var waiting = {};
  var events = [];
  var sequence = 0;
  var invokeQueue = [];

  function send(path, callback, param) {
    var frame = document.createElement("iframe");
    frame.style.display = "none";
    frame.src = "hub://api" + path + "?callback=" + encodeURIComponent(callback) +
                "&param=" + encodeURIComponent(JSON.stringify(param));
    document.documentElement.appendChild(frame);
    setTimeout(function () { frame.parentNode.removeChild(frame); }, 0);
  }

  function name() {
    sequence += 1;
    return "cb" + sequence;
  }

  var api = {
    // An invoke; `done` hears the immediate result ({"function", "result"}) or, for dialogs, the
    // later one.
    invoke: function (fn, argument, done) {
      var callback = name();
      if (done) {
        waiting[callback] = done;
        if (fn !== "dialog")
          invokeQueue.push(callback);
      }
      var param = { "function": fn };
      if (argument !== undefined)
        param.argument = argument;
      send("/invoke", callback, param);
    },
    // A hub REST request; `done` hears the answer ({"error", "result"}).
    request: function (object, method, argument, header, done) {
      var callback = name();
      if (done)
        waiting[callback] = done;
      send("/request", callback, { object: object, method: method, argument: argument || {}, header: header || {} });
    },
    onResponse: function (callback, answer) {
      var done = waiting[callback];
      delete waiting[callback];
      if (done)
        done(answer);
    },
    onInvokeResult: function (callback, result) {
      api.onResponse(callback, result);
    },
    onEvent: function (event) {
      events.push(event);
      if (api.eventHandler)
        api.eventHandler(event);
    },
    events: events,
    eventHandler: null
  };
  // Immediate results are assigned here in the order their calls were made.
  Object.defineProperty(api, "invokeReturn", {
    get: function () { return api.lastReturn; },
    set: function (value) {
      api.lastReturn = value;
      var callback = invokeQueue.shift();
      if (callback)
        api.onResponse(callback, value);
    }
  });
  return api;
})();
