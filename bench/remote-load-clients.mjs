// Load for the remote control server: N phones, each pairing, listening for pushes over a
// WebSocket and making requests one after another (state, a setting, a command) for a given time.
//   node --experimental-websocket remote-load-clients.mjs URL CODE CLIENTS SECONDS
// Prints one JSON line of figures. Talks to the URL given, which is 127.0.0.1 in every use here.
const [url, code, clientsText, secondsText] = process.argv.slice(2);
const clients = Number(clientsText || 16);
const seconds = Number(secondsText || 60);
const end = Date.now() + seconds * 1000;

async function call(method, path, token, body) {
  const response = await fetch(url + path, {
    method,
    headers: { "Content-Type": "application/json", ...(token ? { Authorization: "Bearer " + token } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  await response.arrayBuffer();
  return response.status;
}

async function phone(index) {
  const figures = { requests: 0, failures: 0, pushes: 0, latencies: [] };
  const pairing = await fetch(url + "/api/pair", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ code }),
  });
  const { token } = await pairing.json();
  const socket = new WebSocket(url.replace("http", "ws") + "/api/push");
  socket.onopen = () => socket.send(JSON.stringify({ token }));
  socket.onmessage = () => figures.pushes++;
  let step = 0;
  while (Date.now() < end) {
    const started = performance.now();
    let status;
    switch (step++ % 3) {
    case 0: status = await call("GET", "/api/state", token); break;
    case 1: status = await call("POST", "/api/settings", token, { "GrayTest/GrayBright": (index * 16 + step) % 256 }); break;
    default: status = await call("POST", "/api/command", token, { command: step % 2 ? "bright-up" : "bright-down" });
    }
    figures.latencies.push(performance.now() - started);
    figures.requests++;
    if (status !== 200) figures.failures++;
    // A phone's pace: a tap every 50 ms at most.
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  socket.close();
  return figures;
}

const results = await Promise.all(Array.from({ length: clients }, (_, index) => phone(index)));
const latencies = results.flatMap((result) => result.latencies).sort((a, b) => a - b);
const sum = (key) => results.reduce((total, result) => total + result[key], 0);
console.log(JSON.stringify({
  clients, seconds,
  requests: sum("requests"), failures: sum("failures"), pushes: sum("pushes"),
  latency_ms: { median: latencies[Math.floor(latencies.length / 2)],
                p99: latencies[Math.floor(latencies.length * 0.99)], max: latencies[latencies.length - 1] },
}));
